// A CGA four-colour screen picture as the converter reads it: the 320 x 200 picture in the
// CGA's screen memory layout (two banks of 100 lines of 80 bytes, four pixels a byte with the
// leftmost in bits 7-6, even lines in the first bank and odd lines from offset 8192), saved
// either as a screen dump (a 7-byte header, then the memory image) or packed ("p", "q", then
// pairs of count and value from offset 2). Machine-free: the converter reads the file and
// writes video memory, artport draws a picture; both unpack and order the lines here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace formats {

constexpr std::size_t CGA_READ_BYTES = 17000; // what the converter reads of a file, and holds
constexpr int CGA_WIDTH = 320;
constexpr int CGA_LINES = 200;
constexpr int CGA_COLOURS = 4;
constexpr int CGA_PIXELS_PER_BYTE = 4;
constexpr std::size_t CGA_LINE_BYTES = 80;
constexpr std::size_t CGA_BANK_OFFSET = 8192;
// Where the second bank's 100th line ends: the bytes of image the 200 lines need.
constexpr std::size_t CGA_IMAGE_BYTES = CGA_BANK_OFFSET + CGA_LINE_BYTES * (CGA_LINES / 2);
constexpr std::size_t CGA_DUMP_HEADER_BYTES = 7; // never examined
constexpr std::size_t CGA_LAST_PAIR_OFFSET = 16192;
constexpr uint8_t CGA_PACK_ZEROS = 255; // the count of a pair that stands for a run of zeros

// The converter's colour map until the user changes it: the EGA colour of CGA colour n.
constexpr std::array<uint8_t, CGA_COLOURS> CGA_DEFAULT_COLOURS{0, 3, 5, 15};

using CgaBytes = std::span<const uint8_t, CGA_READ_BYTES>;
using CgaBuffer = std::span<uint8_t, CGA_READ_BYTES>;

// True when the file's first bytes are "p", "q": the packed form. Anything else is a dump.
bool cga_is_packed(CgaBytes file);

// Unpacks a packed picture into destination: (c, v) gives c bytes of v, (255, n) n bytes of
// 0; a count of 0, or a pair beyond offset 16,192, ends the data. Bytes past the end of
// destination are not stored, and destination bytes the data does not reach keep what they
// held. Returns the bytes the pairs give, those that did not fit counted too.
std::size_t unpack_cga(CgaBytes source, CgaBuffer destination);

// The screen memory image of the file into image: a packed picture unpacked, a dump's bytes
// after its header (image's last seven bytes kept). Returns what unpack_cga returns for a
// packed picture, 0 for a dump.
std::size_t take_cga_image(CgaBytes file, CgaBuffer image);

// The banks' lines one after the other: line y of the picture into bytes 80 y to 80 y + 79
// of ordered (which must not overlap image); ordered's bytes from 16,000 on are left alone.
void order_cga_lines(CgaBytes image, CgaBuffer ordered);

// The colour number (0 to 3) of pixel n (0 to 3, the leftmost first) of a CGA byte.
constexpr uint8_t cga_pixel(uint8_t byte, int n) {
    return static_cast<uint8_t>(byte >> (2 * (CGA_PIXELS_PER_BYTE - 1 - n)) & (CGA_COLOURS - 1));
}

// The screen lines CGA line number i (counted from 1) fills: one, or, where the picture is
// stretched to 350 lines (mode 16), two for every line whose number is not a multiple of 4.
constexpr int cga_line_copies(std::size_t i, bool stretched_to_350) {
    return stretched_to_350 && i % 4 != 0 ? 2 : 1;
}

} // namespace formats
