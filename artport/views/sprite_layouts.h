// The three kinds of sprite file, byte for byte as a capture lays them out: no header, only
// the sprite's pixels.
// - ".spe" (modes 13, 14, 16): 64 x 64 in four bit planes of 512 bytes, plane k holding bit k
//   of each colour number; in each plane 64 rows of 8 bytes, leftmost pixel in bit 7.
// - ".sph" (mode 17): 64 x 64, one bit a pixel (a set bit colour 1), 64 rows of 8 bytes.
// - ".spm" (mode 19): 32 x 32, one byte a pixel, the colour number, 32 rows of 32 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "artport/views/display_modes.h"

namespace artport {

struct SpriteLayout {
    const char* extension = "";       // ".spe", ".sph" or ".spm"
    ModeKind kind = ModeKind::planar; // the display the capture was made in
    int side = 0;                     // pixels across and down
    std::size_t size_bytes = 0;
};

// Whether an earlier mode of the table than `index` saves sprite files of its extension.
constexpr bool saved_before(std::size_t index) {
    for (std::size_t i = 0; i < index; ++i) {
        if (std::string_view(DISPLAY_MODES[i].sprite.extension) ==
            DISPLAY_MODES[index].sprite.extension) {
            return true;
        }
    }
    return false;
}

constexpr std::size_t sprite_kind_count() {
    std::size_t count = 0;
    for (std::size_t i = 0; i < DISPLAY_MODES.size(); ++i) {
        count += saved_before(i) ? 0 : 1;
    }
    return count;
}

// One layout for each kind of sprite file the display modes save, in the table's order, as
// the first mode that saves it captures it.
inline constexpr auto SPRITE_LAYOUTS = [] {
    std::array<SpriteLayout, sprite_kind_count()> layouts{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < DISPLAY_MODES.size(); ++i) {
        const DisplayMode& mode = DISPLAY_MODES[i];
        if (!saved_before(i)) {
            layouts[next++] = {mode.sprite.extension, mode.kind, mode.box_size,
                               mode.sprite.size_bytes};
        }
    }
    return layouts;
}();

// The layout the name's extension (any letter case) names, or nothing.
std::optional<SpriteLayout> sprite_layout_for(std::string_view name);

// side x side colour numbers, top row first, as the sprite file's bytes. Bits of a colour
// number the layout has no room for are dropped.
std::vector<uint8_t> pack_sprite(const SpriteLayout& layout, std::span<const uint8_t> colours);

// The sprite file's bytes (exactly layout.size_bytes) as side x side colour numbers.
std::vector<uint8_t> unpack_sprite(const SpriteLayout& layout, std::span<const uint8_t> bytes);

} // namespace artport
