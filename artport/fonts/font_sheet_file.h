// A font as a PNG sheet, as `artport png` draws one: the glyphs sixteen a row in white on
// black, each in the top-left corner of a cell of one size, with no labels, so that a sheet
// edited in a paint program reads back cell by cell.
#pragma once

#include <cstdint>
#include <span>

#include "artport/fonts/bitmap_font.h"

namespace artport {

struct CellSize {
    int width = 0;
    int height = 0;
};

// The glyphs of a sheet 16 cells wide in cells of `cell` pixels, one a cell from character 0
// on: a pixel is set when it is opaque and light (its red, green and blue together at least
// half of white). The sheet must be 16 cells across and whole cells down.
FontResult read_font_sheet(std::span<const uint8_t> png, CellSize cell);

// The sheet of the font in cells of `cell`, each at least as large as a glyph.
FontBytes write_font_sheet(const BitmapFont& font, CellSize cell);

} // namespace artport
