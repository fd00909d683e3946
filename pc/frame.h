// The display as an indexed picture: one index per display pixel and the colours the indices
// stand for. The window and the PNG screenshots both show exactly this.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    auto operator<=>(const Rgb&) const = default;
};

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;    // width * height colour indices, top line first
    std::array<Rgb, 256> palette{}; // 8-bit RGB of every index
    // The colours in use: 2 (mode 17), 16 (text and 16-colour modes), 256 (mode 19). A
    // screenshot's bits per pixel follow from it.
    int palette_size = 16;
    // Pixel aspect on a 4:3 screen as pixels per unit across and down (e.g. 6:5 for 320 x 200).
    int aspect_x = 1;
    int aspect_y = 1;

    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

} // namespace pc
