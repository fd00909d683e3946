// BDF 2.1 fonts, as X11 and font editors keep bitmap fonts in text: a bounding box for the
// font, and for each glyph its ENCODING (the character number), DWIDTH, BBX and BITMAP rows in
// hexadecimal.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "artport/fonts/bitmap_font.h"

namespace artport {

// The glyphs of the font placed in the cell its FONTBOUNDINGBOX gives, numbered by ENCODING
// from the lowest on (characters the file leaves out are blank; glyphs of no encoding are left
// out). A .PIF header carried in the property PIF_HEADER comes back with the font. The error
// names the line that does not make sense.
FontResult read_bdf_font(std::span<const uint8_t> bytes);

// The BDF file of the font, each glyph in the whole cell, its .PIF header (when it came from
// one) in the property PIF_HEADER; `family` names it in the FONT line.
FontBytes write_bdf_font(const BitmapFont& font, const std::string& family);

} // namespace artport
