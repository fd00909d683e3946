// The sprite cutter's program-wide state, made by its entry and kept for the whole run: what
// the shell, the displays and the selections all read and change.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pc/machine.h"

namespace sprite_cutter {

constexpr uint16_t SPRITE_BUFFER_SIZE = 2048;
constexpr size_t NAME_BUFFER_SIZE = 128;

using NameBuffer = std::array<char, NAME_BUFFER_SIZE>; // a zero-terminated name

struct SpriteCutter {
    pc::Machine& pc;
    std::span<uint8_t> sprite_buffer; // 2048 bytes of DOS memory: the last captured sprite
    uint16_t sprite_in_memory = 0;    // 1 from the first successful capture on
    int16_t screen_mode = 14;         // the chosen display mode: 13, 14, 16, 17 or 19
    int16_t screen_width = 640;       // the chosen mode's picture size, set when it is shown
    int16_t screen_height = 200;
    NameBuffer picture_name{};
    NameBuffer sprite_name{};
};

} // namespace sprite_cutter
