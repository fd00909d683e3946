// Selection and capture in modes 17 and 19: a square box moved over the picture with keys read
// one code byte at a time from DOS, and the pixels inside it copied into the sprite buffer,
// one bit a pixel (mode 17) or one byte a pixel (mode 19).
#pragma once

#include <cstdint>
#include <span>

#include "sprite_cutter/core/shared_state.h"

namespace sprite_cutter {

constexpr uint16_t BOX_SIZE_17 = 64;      // the square the shell asks for in mode 17
constexpr uint16_t BOX_SIZE_19 = 32;      // and in mode 19
constexpr uint8_t FRAME_COLOUR_17 = 0x81; // colour 1 exclusive-ored in by the BIOS pixel service
constexpr uint8_t FRAME_COLOUR_19 = 0x0F; // exclusive-ored straight into a video memory byte

// Lets the user frame a box_size x box_size square on the picture the screen shows, which
// must be in mode 17; box_size is 1 to 480. The box starts at the top-left corner; the arrows,
// Home, End, PgUp and PgDn move it one pixel, the digits 1 to 9 (but 5) eight pixels, and a
// step that would carry the square off the screen is not taken. Returns 1 after Enter or F10:
// the ring is gone from the screen and buffer holds the square in reading order, eight pixels
// a byte with the first in bit 7 and no gap at the row ends; the byte after the last one is
// cleared. Returns 0 after Esc, with buffer untouched and the ring still drawn. Bytes that
// would fall beyond buffer are not written. Keys come through DOS direct console input.
uint16_t select_sprite_17(SpriteCutter& app, uint16_t box_size, std::span<uint8_t> buffer);

// As select_sprite_17 on a mode-19 screen (box_size 1 to 200): the ring toggled straight in
// video memory, and the square captured as one colour byte a pixel, box_size bytes a row.
uint16_t select_sprite_19(SpriteCutter& app, uint16_t box_size, std::span<uint8_t> buffer);

} // namespace sprite_cutter
