// Encoding pictures as PNG files in memory with libpng, for every program that writes one: an
// indexed picture in 1, 4 or 8 bits a pixel as its palette needs, with a pHYs chunk giving the
// pixel aspect, and an 8-bit RGB picture. The caller writes the bytes where it likes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/result.h"

namespace png {

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
};

// One colour number a pixel, top line first (width * height of them), the 1 to 256 colours
// the numbers stand for, and the pixel aspect as pixels per unit across and down; `alpha`, when
// given, the opacity of the first colours (a tRNS chunk), the rest opaque.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::span<const uint8_t> pixels;
    std::span<const Colour> palette;
    int aspect_x = 1;
    int aspect_y = 1;
    std::span<const uint8_t> alpha = {};
};

// Three bytes a pixel (red, green, blue), top line first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::span<const uint8_t> rgb;
};

// The fewest bits a pixel that number `colours`: 1 up to 2, 4 up to 16, else 8.
int bit_depth_for(std::size_t colours);

// The PNG file of the image. An image whose fields do not fit together (no pixels, a colour
// number outside the palette, no colours or more than 256, an aspect that is not positive) is
// refused with the reason.
common::Result<std::vector<uint8_t>, std::string> encode_indexed(const IndexedImage& image);
common::Result<std::vector<uint8_t>, std::string> encode_rgb(const RgbImage& image);

} // namespace png
