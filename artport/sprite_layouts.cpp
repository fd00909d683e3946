// Packs and unpacks the three sprite layouts.
#include "artport/sprite_layouts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace artport {

namespace {

constexpr std::size_t PLANE_BYTES = 512; // one plane of a .spe sprite
constexpr int EGA_PLANES = 4;

// Only the name's letters are lowered, so the ending must already be in lower case. The length
// check comes first because substr would otherwise start before the name.
bool ends_with_case_blind(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) {
        return false;
    }
    const auto tail = name.substr(name.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// The byte and bit of pixel i in a layout of one bit a pixel, rows of side / 8 bytes.
std::size_t bit_byte(std::size_t i) {
    return i / 8;
}
// Pixel 0 is the top bit, 0x80, and pixel 7 the lowest; pixel 10 is 0x20 of byte 1.
uint8_t bit_mask(std::size_t i) {
    return static_cast<uint8_t>(0x80 >> (i % 8));
}

} // namespace

std::optional<SpriteLayout> sprite_layout_for(std::string_view name) {
    for (const SpriteLayout& layout : SPRITE_LAYOUTS) {
        if (ends_with_case_blind(name, layout.extension)) {
            return layout;
        }
    }
    return std::nullopt;
}

std::vector<uint8_t> pack_sprite(const SpriteLayout& layout, std::span<const uint8_t> colours) {
    std::vector<uint8_t> bytes(layout.size_bytes, 0);
    if (layout.kind == ModeKind::byte_per_pixel) {
        // The count is the layout's size, so colours must hold at least that many entries.
        std::copy_n(colours.begin(), bytes.size(), bytes.begin());
        return bytes;
    }
    const int planes = layout.kind == ModeKind::planar ? EGA_PLANES : 1;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (int k = 0; k < planes; ++k) {
            if (colours[i] >> k & 1) {
                // Pixel 10 of plane 2 sets 0x20 in byte 512 * 2 + 1 = 1025. Bits are only ever
                // set, which relies on the zeroed buffer, and colours must not exceed side x side
                // entries: pixel 4096 would land in the next plane.
                bytes[PLANE_BYTES * static_cast<std::size_t>(k) + bit_byte(i)] |= bit_mask(i);
            }
        }
    }
    return bytes;
}

std::vector<uint8_t> unpack_sprite(const SpriteLayout& layout, std::span<const uint8_t> bytes) {
    const auto pixels = static_cast<std::size_t>(layout.side * layout.side);
    if (layout.kind == ModeKind::byte_per_pixel) {
        return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(pixels)};
    }
    const int planes = layout.kind == ModeKind::planar ? EGA_PLANES : 1;
    std::vector<uint8_t> colours(pixels, 0);
    for (std::size_t i = 0; i < pixels; ++i) {
        for (int k = 0; k < planes; ++k) {
            if (bytes[PLANE_BYTES * static_cast<std::size_t>(k) + bit_byte(i)] & bit_mask(i)) {
                // Each plane adds its own bit: a pixel set in planes 0 and 2 becomes 1 | 4 = 5.
                colours[i] = static_cast<uint8_t>(colours[i] | 1 << k);
            }
        }
    }
    return colours;
}

} // namespace artport
