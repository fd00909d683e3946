// A .PIF font as a bitmap font, and a bitmap font as a .PIF: 96 characters (32 to 127, the
// font joiner's input) or 256 (a joined font), each record a width byte and the glyph's rows.
#pragma once

#include <cstdint>
#include <span>

#include "artport/fonts/bitmap_font.h"

namespace artport {

// The characters of a 96-character .PIF: the printable ones that the font joiner places at 32.
constexpr int PIF_96_FIRST = 32;

// The font's glyphs: those of a 96-character font are characters 32 to 127, those of any other
// 0 on. A file that holds fewer whole records than its marker says gives the records it holds.
FontResult read_pif_font(std::span<const uint8_t> bytes);

// The .PIF of the font: 96 characters when it has at most 96, 256 when at most 256; characters
// that fit the font's numbering keep their places, other glyphs follow one another from its
// first record, and the records left over are blank. The header is the one the font came with
// (its free bytes kept) when its row layout is the font's, otherwise cell width and height,
// bytes per row and rows per character, with the marker and nothing else.
FontBytes write_pif_font(const BitmapFont& font);

} // namespace artport
