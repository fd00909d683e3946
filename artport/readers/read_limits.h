// The most of each kind of file artport reads: as much as the program that reads it takes, so
// that a file far longer than its picture or font is read no further than the program would.
#pragma once

#include <cstddef>

#include "formats/ega_window.h"
#include "pcx/line_code_allowance.h"
#include "pcx/pcx_header.h"

namespace artport {

// The most of a picture file any display decodes: the 16-colour display's 6375 lines of 320
// bytes at most, each taking no more than the code a line may; the others far less. A longer
// file shows the same.
constexpr std::size_t PCX_READ_LIMIT =
    pcx::HEADER_SIZE +
    formats::EGA_MOST_WINDOW_LINES * pcx::line_code_allowance(formats::EGA_LINE_BUFFER_SIZE);
static_assert(PCX_READ_LIMIT == pcx::HEADER_SIZE + 6375 * pcx::line_code_allowance(320));

// The largest font: its header and 256 records of the largest glyphs.
constexpr std::size_t PIF_READ_LIMIT = 32 + 256 * (255 * 255 + 1);

} // namespace artport
