// The .PIF bitmap font as the joiner sees it: a 32-byte header followed by one glyph record per
// character. Reading a font into its fixed buffer, echoing its header, and its record size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/result.h"

namespace font_joiner {

// Each font is read into a buffer of this size; a longer file is cut off here.
constexpr size_t FONT_BUFFER_SIZE = 16000;

// The header: bytes 0-1 and 7-31 are carried over uninterpreted.
constexpr size_t PIF_HEADER_SIZE = 32;
constexpr size_t PIF_CELL_WIDTH = 2;
constexpr size_t PIF_CELL_HEIGHT = 3;
constexpr size_t PIF_BYTES_PER_ROW = 4;
constexpr size_t PIF_ROWS_PER_CHAR = 5;
constexpr size_t PIF_CHARSET = 6;

// Character-set markers in header byte 6.
constexpr uint8_t PIF_CHARSET_96 = 0xFF;
constexpr uint8_t PIF_CHARSET_256 = 0x45;

using FontBuffer = std::array<uint8_t, FONT_BUFFER_SIZE>;

enum class ReadError { open, read };

// Opens the font of the DOS name `name` for binary reading (only a plain file opens), reads at
// most FONT_BUFFER_SIZE bytes into `buffer` in one read and closes the file. Returns the
// number of bytes read (possibly fewer than a header), ReadError::open when the file cannot be
// opened, ReadError::read when the read fails.
common::Result<size_t, ReadError> read_font(const std::string& name, FontBuffer& buffer);

// Appends to `out` the font's name on a line of its own after a blank line, then its cell width,
// cell height, bytes per row and rows per character. `buffer` must hold at least a whole header.
void print_font_header(std::string& out, const std::string& name, const FontBuffer& buffer);

// The glyph record size R of a font: bytes per row times rows per character, plus one.
// At most 255 * 255 + 1, so it always fits 16 bits.
uint16_t record_size(const FontBuffer& buffer);

} // namespace font_joiner
