// Selection and capture in the 16-colour modes: the ring drawn by exclusive-or through the
// BIOS pixel service, the key table and its movement steps, and the capture: the square read
// through the BIOS and packed in four planes (formats/sprite_layouts.h).
#include "sprite_cutter/selection/ega_selection.h"

#include <algorithm>
#include <array>

#include "formats/capture_square.h"
#include "formats/sprite_layouts.h"
#include "sprite_cutter/core/text_screen.h"

namespace sprite_cutter {

namespace {

constexpr uint16_t PAGE = 0;
constexpr std::size_t BOX_PIXELS = std::size_t{EGA_BOX_SIZE} * EGA_BOX_SIZE;

using EgaStep = void (*)(EgaSelectionState&, const SpriteCutter&);

// What a key does: one step, or two taken one after the other (horizontal first). Keys not
// in the table move nothing. The digits are the shifted keypad arrows: the large steps.
struct KeyMove {
    uint16_t key;
    EgaStep first;
    EgaStep second;
};

constexpr std::array<KeyMove, 16> KEY_MOVES = {{
    {KEY_LEFT, ega_left_1, nullptr},
    {KEY_RIGHT, ega_right_1, nullptr},
    {KEY_UP, ega_up_1, nullptr},
    {KEY_DOWN, ega_down_1, nullptr},
    {KEY_HOME, ega_left_1, ega_up_1},
    {KEY_PGUP, ega_right_1, ega_up_1},
    {KEY_END, ega_left_1, ega_down_1},
    {KEY_PGDN, ega_right_1, ega_down_1},
    {'4', ega_left_16, nullptr},
    {'6', ega_right_16, nullptr},
    {'8', ega_up_14, nullptr},
    {'2', ega_down_14, nullptr},
    {'7', ega_left_16, ega_up_14},
    {'9', ega_right_16, ega_up_14},
    {'1', ega_left_16, ega_down_14},
    {'3', ega_right_16, ega_down_14},
}};

// The two steps of a diagonal key are tested separately, so the box slides along an edge: at x =
// 0, y = 5, Home is refused to the left but still moves y to 4.
void move_for_key(EgaSelectionState& state, const SpriteCutter& app, uint16_t key) {
    for (const auto& move : KEY_MOVES) {
        if (move.key == key) {
            move.first(state, app);
            if (move.second != nullptr) {
                move.second(state, app);
            }
            return;
        }
    }
}

void toggle_pixel(SpriteCutter& app, int row, int column) {
    // The helpers here take the row first, the pixel service takes the column first.
    scr_write_pixel(app.pc, PAGE, static_cast<uint16_t>(column), static_cast<uint16_t>(row),
                    EGA_RING_COLOUR);
}

// Toggles count pixels from (column, row) on, each step_row / step_column further.
void toggle_line(SpriteCutter& app, int row, int column, int step_row, int step_column, int count) {
    for (int i = 0; i < count; ++i) {
        toggle_pixel(app, row + i * step_row, column + i * step_column);
    }
}

int16_t narrow(int value) {
    return static_cast<int16_t>(value);
}

} // namespace

uint16_t select_sprite_ega(SpriteCutter& app) {
    EgaSelectionState state;
    // Matches the initial drawn_x and drawn_y of 0. Without it the first pass would toggle the
    // same ring twice and show none.
    toggle_box_ega(app, 0, 0, EGA_BOX_SIZE, EGA_BOX_SIZE);
    for (;;) {
        // Runs after every key, even one that moved nothing: the ring is then toggled off and on
        // again at the same place.
        toggle_box_ega(app, state.drawn_y, state.drawn_x, EGA_BOX_SIZE, EGA_BOX_SIZE);
        toggle_box_ega(app, state.box_y, state.box_x, EGA_BOX_SIZE, EGA_BOX_SIZE);
        state.drawn_x = state.box_x;
        state.drawn_y = state.box_y;
        const uint16_t key = get_key(app.pc);
        if (key == KEY_ENTER || key == KEY_F10) {
            capture_sprite_ega(app, state.box_y, state.box_x);
            return 1;
        }
        if (key == KEY_ESC) {
            return 0; // the shell leaves the graphics mode next, ring and all
        }
        move_for_key(state, app, key);
    }
}

void toggle_box_ega(SpriteCutter& app, int16_t row, int16_t column, int16_t height, int16_t width) {
    const int y = row, x = column, h = height, w = width;
    // The ring lies just outside the square, so a side touching the screen edge has no pixels to
    // toggle: on a 320-pixel screen with x = 256, 256 + 64 is not below 320 and the right side is
    // skipped. Corners are kept apart from the sides because a pixel toggled twice would vanish.
    const bool top = y > 0;
    const bool left = x > 0;
    const bool right = x + w < app.screen_width;
    const bool bottom = y + h < app.screen_height;
    // Corners and sides in one fixed round: clockwise from the top-left corner.
    if (top && left) {
        toggle_pixel(app, y - 1, x - 1);
    }
    if (top) {
        toggle_line(app, y - 1, x, 0, 1, w);
    }
    if (top && right) {
        toggle_pixel(app, y - 1, x + w);
    }
    if (right) {
        toggle_line(app, y, x + w, 1, 0, h);
    }
    if (bottom && right) {
        toggle_pixel(app, y + h, x + w);
    }
    if (bottom) {
        toggle_line(app, y + h, x + w - 1, 0, -1, w);
    }
    if (bottom && left) {
        toggle_pixel(app, y + h, x - 1);
    }
    if (left) {
        toggle_line(app, y + h - 1, x - 1, -1, 0, h);
    }
}

void capture_sprite_ega(SpriteCutter& app, int16_t row, int16_t column) {
    toggle_box_ega(app, row, column, EGA_BOX_SIZE, EGA_BOX_SIZE);
    std::array<uint8_t, BOX_PIXELS> colours; // the planes keep bits 0 to 3 of each
    formats::read_square(
        column, row, EGA_BOX_SIZE,
        [&app](int x, int y) {
            return scr_read_pixel(app.pc, PAGE, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
        },
        colours);
    formats::pack_planes(colours, app.sprite_buffer.first(SPRITE_BUFFER_SIZE));
    toggle_box_ega(app, row, column, EGA_BOX_SIZE, EGA_BOX_SIZE);
    app.sprite_in_memory = 1;
}

void ega_left_1(EgaSelectionState& state, const SpriteCutter&) {
    if (state.box_x > 0) {
        state.box_x = narrow(state.box_x - 1);
    }
}

void ega_right_1(EgaSelectionState& state, const SpriteCutter& app) {
    // At width 320 the last move is from 255 to 256.
    if (state.box_x + EGA_BOX_SIZE < app.screen_width) {
        state.box_x = narrow(state.box_x + 1);
    }
}

void ega_up_1(EgaSelectionState& state, const SpriteCutter&) {
    if (state.box_y > 0) {
        state.box_y = narrow(state.box_y - 1);
    }
}

void ega_down_1(EgaSelectionState& state, const SpriteCutter& app) {
    if (state.box_y + EGA_BOX_SIZE < app.screen_height) {
        state.box_y = narrow(state.box_y + 1);
    }
}

void ega_left_16(EgaSelectionState& state, const SpriteCutter&) {
    // From x = 10 a step of 16 lands on 0.
    state.box_x = state.box_x >= EGA_STEP_ACROSS ? narrow(state.box_x - EGA_STEP_ACROSS) : 0;
}

void ega_right_16(EgaSelectionState& state, const SpriteCutter& app) {
    // At width 640, x = 570 gives min(586, 576) = 576. The screen must be at least as wide as the
    // box, or the result would be negative.
    state.box_x = narrow(std::min(state.box_x + EGA_STEP_ACROSS, app.screen_width - EGA_BOX_SIZE));
}

void ega_up_14(EgaSelectionState& state, const SpriteCutter&) {
    state.box_y = state.box_y >= EGA_STEP_DOWN ? narrow(state.box_y - EGA_STEP_DOWN) : 0;
}

void ega_down_14(EgaSelectionState& state, const SpriteCutter& app) {
    // At height 200, y = 130 gives min(144, 136) = 136.
    state.box_y = narrow(std::min(state.box_y + EGA_STEP_DOWN, app.screen_height - EGA_BOX_SIZE));
}

} // namespace sprite_cutter
