// The conversion of a 320 x 200 four-colour CGA picture, a screen dump or a packed picture,
// into an EGA picture drawn straight into video memory in the output mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "converter/converter.h"

namespace converter {

// The CGA's screen memory image: two banks of 100 lines of 80 bytes (four pixels a byte,
// the leftmost in bits 7-6), even lines in the first bank, odd lines from offset 8192.
constexpr std::size_t CGA_LINE_BYTES = 80;
constexpr std::size_t CGA_LINES = 200;
constexpr std::size_t CGA_BANK_OFFSET = 8192;
constexpr std::size_t DUMP_HEADER_BYTES = 7;    // a screen dump's header, never examined
constexpr std::size_t LAST_PAIR_OFFSET = 16192; // the last pair of a packed picture read

// Reads the file named in input_name (its first 17,000 bytes) and draws the picture in
// output_mode with the colours of colour_map: mode 13 pixel for pixel, modes 14 and 16 two
// pixels across for each, mode 16 with three of every four lines twice. Sets the mode
// (picture_height with it) and leaves the picture on the screen, the Map Mask at no plane.
// False when the file cannot be opened or read (or input_name is not set): then nothing has
// changed, neither the display nor the buffers the next conversion starts from.
bool convert_picture(Converter& app);

// Unpacks a packed picture ("p", "q", then pairs of count and value from offset 2) into
// destination: (c, v) gives c bytes of v, (255, n) n bytes of 0; a count of 0, or a pair
// beyond offset 16,192, ends the data. Bytes past the end of destination are not stored, and
// destination bytes the data does not reach keep what they held.
void unpack_picture(std::span<const uint8_t, PICTURE_BUFFER_SIZE> source,
                    std::span<uint8_t, PICTURE_BUFFER_SIZE> destination);

} // namespace converter
