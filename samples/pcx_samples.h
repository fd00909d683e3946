// The sample pictures as PCX files: the 128-byte header, then every scan line run-length
// coded on its own, in the three kinds the sprite cutter reads.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "samples/canvas.h"
#include "samples/palette_256.h"

namespace samples {

// Four planes of one bit per pixel, plane k holding bit k of each colour number; the header
// names the screen h_res x v_res the picture was made for, and carries the EGA colours.
std::vector<uint8_t> pcx_16_colours(const Canvas& canvas, uint16_t h_res, uint16_t v_res);

// One plane of one bit per pixel (colour 1 a set bit), for 640 x 480.
std::vector<uint8_t> pcx_2_colours(const Canvas& canvas);

// One byte per pixel, followed by the 769-byte palette block that other programs look for
// at the end of a 256-colour file (a 0Ch marker byte, then 8-bit red, green, blue).
std::vector<uint8_t> pcx_256_colours(const Canvas& canvas,
                                     const std::array<uint8_t, PALETTE_BYTES>& palette);

// The palette file of a mode-19 picture: the 768 bytes of 6-bit red, green, blue as they
// go into the colour registers.
std::vector<uint8_t> palette_file(const std::array<uint8_t, PALETTE_BYTES>& palette);

// One scan line of a picture as its planes lie in the file: bits_per_pixel 1 gives
// plane_count planes of canvas.width() / 8 bytes, leftmost pixel in bit 7; 8 gives one byte
// per pixel.
std::vector<uint8_t> scan_line(const Canvas& canvas, int y, int plane_count, int bits_per_pixel);

} // namespace samples
