// Packs and unpacks a square in the sprite files' layouts of bit planes, bits and bytes.
#include "formats/sprite_layouts.h"

#include <algorithm>

namespace formats {

namespace {

constexpr int PIXELS_PER_BYTE = 8;
// The 4096 pixels of a 64 x 64 square. The planar loops stop there, since pixel 4096 would fall in
// byte 512, where the next plane starts.
constexpr std::size_t PLANAR_PIXELS = SPRITE_PLANE_BYTES * PIXELS_PER_BYTE;

// The byte and the bit of pixel i where eight pixels go to a byte, the first in bit 7.
std::size_t bit_byte(std::size_t i) {
    return i / PIXELS_PER_BYTE;
}
uint8_t bit_mask(std::size_t i) {
    // Pixel 10 is in byte 1 with mask 20h.
    return static_cast<uint8_t>(0x80 >> (i % PIXELS_PER_BYTE));
}

} // namespace

void pack_planes(std::span<const uint8_t> colours, std::span<uint8_t> bytes) {
    // The loop below only sets bits, so bits left from earlier contents would change the colours.
    std::fill(bytes.begin(), bytes.end(), uint8_t{0});
    const std::size_t pixels = std::min(colours.size(), PLANAR_PIXELS);
    for (std::size_t i = 0; i < pixels; ++i) {
        for (int k = 0; k < SPRITE_PLANES; ++k) {
            if (colours[i] >> k & 1) {
                // Colour 5 at pixel 10 sets bit 20h in bytes 1 and 1025, in planes 0 and 2.
                bytes[SPRITE_PLANE_BYTES * static_cast<std::size_t>(k) + bit_byte(i)] |=
                    bit_mask(i);
            }
        }
    }
}

void unpack_planes(std::span<const uint8_t> bytes, std::span<uint8_t> colours) {
    const std::size_t pixels = std::min(colours.size(), PLANAR_PIXELS);
    for (std::size_t i = 0; i < pixels; ++i) {
        uint8_t colour = 0;
        for (int k = 0; k < SPRITE_PLANES; ++k) {
            if (bytes[SPRITE_PLANE_BYTES * static_cast<std::size_t>(k) + bit_byte(i)] &
                bit_mask(i)) {
                colour = static_cast<uint8_t>(colour | 1 << k);
            }
        }
        colours[i] = colour;
    }
}

void pack_bits(std::span<const uint8_t> colours, std::span<uint8_t> bytes) {
    std::size_t byte = 0;
    int bit_position = PIXELS_PER_BYTE - 1;
    auto clear = [&bytes](std::size_t at) {
        if (at < bytes.size()) {
            bytes[at] = 0;
        }
    };
    // The loop clears a byte only on moving to it, so the first is cleared here.
    clear(byte);
    for (const uint8_t colour : colours) {
        if (byte < bytes.size()) {
            bytes[byte] = static_cast<uint8_t>(bytes[byte] | (colour & 1) << bit_position);
        }
        // The position is tested before it is lowered, so the move to the next byte comes after
        // bit 0 is written.
        if (bit_position-- == 0) {
            clear(++byte);
            bit_position = PIXELS_PER_BYTE - 1;
        }
    }
}

void unpack_bits(std::span<const uint8_t> bytes, std::span<uint8_t> colours) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = (bytes[bit_byte(i)] & bit_mask(i)) != 0 ? 1 : 0;
    }
}

std::span<uint8_t> byte_row(std::span<uint8_t> bytes, std::size_t side, std::size_t row) {
    const std::size_t start = row * side;
    // Tested before the subtraction below, which would wrap round for a start beyond the end. With
    // side 32 and 1000 bytes, row 31 gets the 8 bytes from 992 and row 32 none.
    if (start >= bytes.size()) {
        return {};
    }
    return bytes.subspan(start, std::min(side, bytes.size() - start));
}

} // namespace formats
