// Raw ROM fonts (.f08, .f14, .f16), as DOS font editors save the display's character
// generator: 256 glyphs of 8 pixels, one byte a row, 8, 14 or 16 rows each, and nothing else.
#pragma once

#include <cstdint>
#include <span>

#include "artport/fonts/bitmap_font.h"

namespace artport {

constexpr int RAW_FONT_GLYPHS = 256;

// The rows a glyph has in a raw font of that extension (.f08: 8, .f14: 14, .f16: 16), 0 for
// another name.
int raw_font_rows(const std::string& name);

// The 256 glyphs of a file of 256 x `rows` bytes.
FontResult read_raw_font(std::span<const uint8_t> bytes, int rows);

// The raw font of glyphs of `rows` rows: characters 0 to 255 in their places (or, for a font
// of other numbers, one after another from 0), those the font does not have blank. Refuses a
// font wider than 8 pixels, of other rows, or of more than 256 glyphs.
FontBytes write_raw_font(const BitmapFont& font, int rows);

} // namespace artport
