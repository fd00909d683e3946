// The pictures artport works on: an indexed picture with its colours, as the displays show
// one, and a picture of red, green, blue and alpha, as a PNG brings one in.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace artport {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    auto operator<=>(const Rgb&) const = default;
};

using Palette = std::vector<Rgb>;

// One colour number a pixel, top line first, and the colours the numbers stand for; the pixel
// aspect is given as pixels per unit across and down (6:5 for 320 x 200 on a 4:3 screen).
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    Palette palette;
    int aspect_x = 1;
    int aspect_y = 1;

    uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Alpha below this counts as transparent; a pixel at or above it keeps its colour as it is.
constexpr uint8_t OPAQUE_FROM = 128;

// A picture as a PNG brings it: four bytes a pixel (red, green, blue, alpha), top line first;
// or, from a PNG of colour type palette, its colour numbers with its palette and each colour's
// alpha, so that a picture already in a display's colour numbers keeps them, and each colour
// of the palette is matched once rather than each pixel.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // when not indexed
    bool indexed = false;
    std::vector<uint8_t> indices;       // width * height colour numbers, when indexed
    Palette palette;                    // the PNG's palette, when indexed
    std::vector<uint8_t> palette_alpha; // the alpha of each palette colour, when indexed

    std::size_t pixel_count() const { return static_cast<std::size_t>(width) * height; }
    Rgb colour(std::size_t i) const {
        return indexed ? palette[indices[i]] : Rgb{rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]};
    }
    uint8_t alpha(std::size_t i) const {
        return indexed ? palette_alpha[indices[i]] : rgba[4 * i + 3];
    }
    bool opaque(std::size_t i) const { return alpha(i) >= OPAQUE_FROM; }
    bool has_transparent() const {
        for (std::size_t i = 0; i < pixel_count(); ++i) {
            if (!opaque(i)) {
                return true;
            }
        }
        return false;
    }
};

} // namespace artport
