// The converter's input samples: a 320 x 200 four-colour picture as the CGA's screen memory
// holds it, saved as a screen dump and in the packed form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "samples/canvas.h"

namespace samples {

constexpr std::size_t CGA_IMAGE_BYTES = 16384; // two banks of 8192 bytes
constexpr std::size_t CGA_BANK_BYTES = 8192;
constexpr std::size_t CGA_LINE_BYTES = 80; // four pixels a byte
constexpr std::size_t CGA_DUMP_HEADER_BYTES = 7;

// The screen memory image of a 320 x 200 canvas of colour numbers 0 to 3: even lines in the
// first bank, odd lines in the second, the leftmost pixel of a byte in bits 7-6; the bytes
// after each bank's 100 lines are 0.
std::vector<uint8_t> cga_screen_image(const Canvas& canvas);

// A screen dump: a 7-byte header (a marker byte FDh, then the segment B800h, the offset 0
// and the length 4000h the image was saved from, low bytes first) and the image.
std::vector<uint8_t> cga_screen_dump(const std::vector<uint8_t>& image);

// The packed form: "p", "q", then (count, value) pairs, a run of 1 to 254 bytes of a value
// as (count, value) and a run of 1 to 255 zeros as (255, count), ended by a count of 0.
std::vector<uint8_t> cga_packed(const std::vector<uint8_t>& image);

} // namespace samples
