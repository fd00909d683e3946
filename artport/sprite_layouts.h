// The three kinds of sprite file, byte for byte as a capture lays them out: no header, only
// the sprite's pixels.
// - ".spe" (modes 13, 14, 16): 64 x 64 in four bit planes of 512 bytes, plane k holding bit k
//   of each colour number; in each plane 64 rows of 8 bytes, leftmost pixel in bit 7.
// - ".sph" (mode 17): 64 x 64, one bit a pixel (a set bit colour 1), 64 rows of 8 bytes.
// - ".spm" (mode 19): 32 x 32, one byte a pixel, the colour number, 32 rows of 32 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "artport/display_modes.h"

namespace artport {

struct SpriteLayout {
    const char* extension; // ".spe", ".sph" or ".spm"
    ModeKind kind;         // the display the capture was made in
    int side;              // pixels across and down
    std::size_t size_bytes;
};

constexpr SpriteLayout SPRITE_LAYOUTS[] = {
    {".spe", ModeKind::planar, 64, 2048},
    {".sph", ModeKind::two_colour, 64, 512},
    {".spm", ModeKind::byte_per_pixel, 32, 1024},
};

// The layout the name's extension (any letter case) names, or nothing.
std::optional<SpriteLayout> sprite_layout_for(std::string_view name);

// side x side colour numbers, top row first, as the sprite file's bytes. Bits of a colour
// number the layout has no room for are dropped.
std::vector<uint8_t> pack_sprite(const SpriteLayout& layout, std::span<const uint8_t> colours);

// The sprite file's bytes (exactly layout.size_bytes) as side x side colour numbers.
std::vector<uint8_t> unpack_sprite(const SpriteLayout& layout, std::span<const uint8_t> bytes);

} // namespace artport
