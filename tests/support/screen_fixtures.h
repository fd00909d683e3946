// Pictures in the layouts of the PC's screens, made from a colour for each pixel: the CGA's
// screen memory, the four planes of a sprite captured in an EGA mode, and the ring the sprite
// cutter's box draws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test {

// The CGA's screen memory, 16384 bytes: even lines from offset 0, odd lines from 8192, 80
// bytes a line, the leftmost of four pixels in bits 7-6. Only the colour's two low bits count.
inline std::vector<uint8_t> cga_image(const std::function<int(int x, int y)>& colour) {
    std::vector<uint8_t> image(16384, 0);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            image[(y % 2) * 8192 + (y / 2) * 80 + x / 4] |=
                static_cast<uint8_t>((colour(x, y) & 3) << (6 - 2 * (x % 4)));
        }
    }
    return image;
}

// The 2048 bytes of a 64 x 64 sprite captured in an EGA mode (a .spe file), `colour` giving the
// square's pixels from its top-left corner: four planes of 64 rows of 8 bytes, plane k holding
// bit k of each colour, the leftmost pixel in bit 7.
inline std::string ega_sprite(const std::function<uint8_t(int x, int y)>& colour) {
    std::string bytes(2048, '\0');
    for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 64; ++c) {
            const uint8_t pixel = colour(c, r);
            for (int k = 0; k < 4; ++k) {
                if (pixel & (1 << k)) {
                    bytes[512 * k + 8 * r + c / 8] |= static_cast<char>(0x80 >> (c % 8));
                }
            }
        }
    }
    return bytes;
}

// Whether (x, y) is on the ring the sprite cutter's box draws just outside the size x size
// square whose top-left pixel is (box_x, box_y).
inline bool on_ring(int x, int y, int box_x, int box_y, int size) {
    const bool across = x >= box_x - 1 && x <= box_x + size;
    const bool down = y >= box_y - 1 && y <= box_y + size;
    return across && down &&
           (x == box_x - 1 || x == box_x + size || y == box_y - 1 || y == box_y + size);
}

} // namespace test
