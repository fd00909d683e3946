// Selection and capture in the 16-colour modes 13, 14 and 16: the box moved over the picture
// with the keyboard and the 64 x 64 square inside it copied into the sprite buffer as four
// bit planes.
#pragma once

#include <cstdint>

#include "formats/sprite_layouts.h"
#include "sprite_cutter/core/shared_state.h"

namespace sprite_cutter {

constexpr int16_t EGA_BOX_SIZE = 64;       // side of the captured square, in pixels
constexpr uint16_t EGA_RING_COLOUR = 0x8F; // colour 15 exclusive-ored in: every plane inverted
constexpr int16_t EGA_STEP_ACROSS = 16;    // two 8-pixel character columns
constexpr int16_t EGA_STEP_DOWN = 14;      // one character row of the 8 x 14 cell
constexpr uint16_t EGA_PLANE_SIZE_BYTES = formats::SPRITE_PLANE_BYTES;

// Where the square is and where its ring was last drawn: columns (x) and rows (y) of the
// square's top-left pixel. Made afresh by every selection, starting at the top-left corner.
struct EgaSelectionState {
    int16_t box_x = 0;
    int16_t box_y = 0;
    int16_t drawn_x = 0;
    int16_t drawn_y = 0;
};

// Lets the user frame a 64 x 64 square on the picture the screen shows. Needs the screen in
// mode 13, 14 or 16 with app.screen_width and app.screen_height set for it. Returns 1 after
// Enter or F10: the square is in app.sprite_buffer and app.sprite_in_memory is 1. Returns 0
// after Esc, with the buffer and the flag untouched and the ring still on the screen.
uint16_t select_sprite_ega(SpriteCutter& app);

// Toggles (by exclusive-or) the one-pixel ring around the height x width square whose
// top-left pixel is at (column, row). The parts of the ring beyond app.screen_width or
// app.screen_height, or left of column 0 or above row 0, are left out.
void toggle_box_ega(SpriteCutter& app, int16_t row, int16_t column, int16_t height, int16_t width);

// Copies the 64 x 64 square whose top-left pixel is at (column, row), which must lie wholly on
// the screen, into all 2048 bytes of app.sprite_buffer (which holds at least that many): plane k
// (bit k of each colour) at byte 512 * k, 8 bytes a row, the leftmost pixel of each byte in bit 7.
// The ring around the square is taken off the screen for the reading and drawn again afterwards.
// Sets app.sprite_in_memory to 1.
void capture_sprite_ega(SpriteCutter& app, int16_t row, int16_t column);

// The movement steps. The one-pixel steps are refused at the edge of the screen; the large
// steps stop at the edge. The square always stays wholly on the screen.
void ega_left_1(EgaSelectionState& state, const SpriteCutter& app);
void ega_right_1(EgaSelectionState& state, const SpriteCutter& app);
void ega_up_1(EgaSelectionState& state, const SpriteCutter& app);
void ega_down_1(EgaSelectionState& state, const SpriteCutter& app);
void ega_left_16(EgaSelectionState& state, const SpriteCutter& app);
void ega_right_16(EgaSelectionState& state, const SpriteCutter& app);
void ega_up_14(EgaSelectionState& state, const SpriteCutter& app);
void ega_down_14(EgaSelectionState& state, const SpriteCutter& app);

} // namespace sprite_cutter
