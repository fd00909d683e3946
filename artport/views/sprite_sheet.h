// The layout of a sheet of sprites, which `artport sheet` draws and `artport unsheet` cuts up
// again: cells of the sprite's size, left to right and top to bottom, `gap` pixels apart
// across and down (between cells only, not around them), the first cell at the top-left
// corner. Both commands place their cells by this one layout, so that a sheet cut up gives
// back what went into it.
#pragma once

#include <cstdint>
#include <string>

#include "common/result.h"

namespace artport {

// All sprites in one row up to this many, then as many rows of this many as it takes.
constexpr int DEFAULT_SHEET_COLUMNS = 16;

// The widest and tallest sheet either command takes: 63 rows of 63 cells of 64 pixels with a
// gap of 1, and no more memory to read one than a PNG of 4096 x 4096 needs.
constexpr int MAX_SHEET_SIDE = 4096;

// The pixels `count` cells of `side` take in a line, `gap` between each two: in 64 bits, as a
// count and a gap from the command line may be as large as an int holds.
constexpr int64_t sheet_extent(int64_t count, int side, int gap) {
    return count == 0 ? 0 : count * side + (count - 1) * gap;
}

// The top-left pixel of a cell.
struct CellPlace {
    int x = 0;
    int y = 0;
};

struct SheetLayout {
    int side = 0;    // a cell's width and height: the sprite's
    int gap = 0;     // pixels between two cells, across and down
    int columns = 0; // cells a row
    int rows = 0;

    int cells() const { return columns * rows; }
    // The sheet that holds every cell, and no gap beyond the last row and column.
    int width() const { return static_cast<int>(sheet_extent(columns, side, gap)); }
    int height() const { return static_cast<int>(sheet_extent(rows, side, gap)); }
    // Cell `index` (from 0), counted left to right, then top to bottom.
    CellPlace place(int index) const { return {offset(index % columns), offset(index / columns)}; }

private:
    // In 64 bits: a gap may be as large as an int holds when no second cell lies beyond it.
    int offset(int cells_before) const {
        return static_cast<int>(int64_t{cells_before} * (int64_t{side} + gap));
    }
};

// The sheet of `count` cells (1 or more) of side x side, `columns` a row, or 0 for the default
// (all in one row up to DEFAULT_SHEET_COLUMNS, then rows of that many). No row is longer than
// the cells there are, so that every cell of the first row holds a sprite. A sheet wider or
// taller than MAX_SHEET_SIDE is refused with its size.
common::Result<SheetLayout, std::string> sheet_of(int count, int side, int gap, int columns);

// The cells of side x side that lie wholly on a sheet of width x height laid out `gap` apart:
// none (columns or rows 0) when the sheet is narrower or lower than one cell.
SheetLayout cells_on(int width, int height, int side, int gap);

} // namespace artport
