// PC Screen Font files, the Linux console's fonts: version 1 (8 pixels wide, 256 or 512
// glyphs) and version 2 (a 32-byte header of little-endian words: magic 72 B5 4A 86, version 0,
// header size, flags, glyph count, bytes a glyph, height, width). A glyph's number is the
// character it draws.
#pragma once

#include <cstdint>
#include <span>

#include "artport/fonts/bitmap_font.h"

namespace artport {

// The glyphs of a version 1 or 2 file, from character 0 on; a Unicode table after them is not
// read.
FontResult read_psf_font(std::span<const uint8_t> bytes);

// A version 2 file of no Unicode table. Glyphs keep their character numbers when those are
// below 512, the rest blank up to 256 or 512 glyphs, as the console loads; a font of other
// numbers has its glyphs one after another from glyph 0.
FontBytes write_psf_font(const BitmapFont& font);

} // namespace artport
