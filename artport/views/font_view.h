// A .PIF font: its 32-byte header and glyph records (a byte with the glyph's width, then its
// rows of bytes_per_row bytes, leftmost pixel in bit 7), and the sheet of its glyphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "artport/picture.h"
#include "artport/readers/read_limits.h"
#include "common/result.h"

namespace artport {

constexpr std::size_t PIF_HEADER_BYTES = 32;
constexpr uint8_t PIF_96_CHARACTERS = 0xFF;  // header byte 6 of a 96-character font
constexpr uint8_t PIF_256_CHARACTERS = 0x45; // and of a joined 256-character font
constexpr int SHEET_COLUMNS = 16;

struct PifFont {
    int cell_width = 0;
    int cell_height = 0;
    int bytes_per_row = 0;
    int rows_per_character = 0;
    uint8_t marker = 0;           // header byte 6
    std::size_t record_bytes = 0; // bytes_per_row * rows_per_character + 1
    int glyphs_expected = 0;      // 96 or 256 by the marker, else the whole records held
    int glyphs_present = 0;       // whole records in the file, at most glyphs_expected
};

// The header of the font in bytes; fails for a file shorter than its header.
common::Result<PifFont, std::string> read_pif(std::span<const uint8_t> bytes);

// Whether a sheet has the character numbers beside its rows and above its columns.
enum class SheetLabels { none, hexadecimal };

// How a sheet of glyphs is laid out: cells of cell_width x cell_height sixteen a row, each glyph
// in the top-left corner of its cell; with labels, a margin on the left gives each row's first
// character number in hexadecimal and one on top each column's last digit, in grey.
struct SheetLayout {
    int cell_width = 0;
    int cell_height = 0;
    int cells = 0;           // how many cells the sheet has room for
    int first_character = 0; // the character number of the first cell, for the labels
    SheetLabels labels = SheetLabels::none;
};

// What the labels add to a sheet: a margin on the left and one on top.
constexpr int SHEET_LABEL_LEFT = 9, SHEET_LABEL_TOP = 7;

// The glyph a cell shows: width x height pixels in rows of (width + 7) / 8 bytes, leftmost
// pixel in bit 7; an empty span leaves the cell black.
struct SheetGlyphs {
    int width = 0;
    int height = 0;
    std::function<std::span<const uint8_t>(int cell)> rows_of;
};

// The sheet in white on black (colour 1 on 0, the labels colour 2). Fails for a sheet too
// large to be a picture.
common::Result<IndexedPicture, std::string> glyph_sheet(const SheetLayout& layout,
                                                        const SheetGlyphs& glyphs);

// The font's glyphs as glyph_sheet draws them, each in a cell of bytes_per_row * 8 x
// rows_per_character pixels, labelled or not; glyphs the file does not hold whole stay black.
// Fails for glyphs of no pixels and for a sheet too large to be a picture.
common::Result<IndexedPicture, std::string>
font_sheet(const PifFont& font, std::span<const uint8_t> bytes, SheetLabels labels);

} // namespace artport
