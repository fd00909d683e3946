// The twin selections of modes 17 and 19: one loop, one key table and one set of movement
// steps, with the screen size, the way a ring pixel is toggled and the capture in a table for
// each mode; the capture's layout is formats/sprite_layouts.h's.
#include "sprite_cutter/selection/selection_17_19.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "formats/capture_square.h"
#include "formats/sprite_layouts.h"
#include "pc/dos_console.h"
#include "sprite_cutter/core/text_screen.h"

namespace sprite_cutter {

namespace {

constexpr uint16_t PAGE = 0;
constexpr uint8_t CODE_EXTENDED = 0x00; // the next code is the key's scan code
constexpr uint8_t CODE_ENTER = 0x0D;    // only as a character
constexpr uint8_t CODE_ESC = 0x1B;      // only as a character
constexpr uint8_t CODE_F10 = 0x44;      // only as the second code of an extended key
constexpr int LARGE_STEP = 8;
constexpr int LINE_BYTES_19 = 320; // one line of mode 19's video memory

struct TwinSelection;

// Everything in which the two selections differ.
struct SelectionTraits {
    int width; // the screen, in pixels
    int height;
    uint8_t frame_colour;
    // Toggles one on-screen pixel with the frame colour.
    void (*toggle_pixel)(pc::Machine& pc, int column, int row, uint8_t frame_colour);
    // Copies the square at the box position into the buffer in the mode's layout.
    void (*copy_square)(const TwinSelection& selection, std::span<uint8_t> buffer);
};

// The selection's own variables, made afresh for every call.
struct TwinSelection {
    SpriteCutter& app;
    const SelectionTraits& traits; // what the display mode differs in
    int s;                         // the box size
    uint16_t box_x = 0;
    uint16_t box_y = 0;
    uint16_t drawn_x = 0;
    uint16_t drawn_y = 0;
    uint8_t frame_colour;

    TwinSelection(SpriteCutter& cutter, const SelectionTraits& mode_traits, uint16_t box_size)
        : app(cutter), traits(mode_traits), s(box_size), frame_colour(mode_traits.frame_colour) {}

    uint16_t run(std::span<uint8_t> buffer);
    uint8_t read_key() { return pc::dos::direct_input(app.pc); }
    void toggle_pixel(int column, int row);
    void toggle_ring(int x, int y);
    void draw_box();
    void erase_box() { toggle_ring(drawn_x, drawn_y); }
    void capture_box(std::span<uint8_t> buffer);
    void act_on_code(uint8_t code);

    void move_up_1();
    void move_up_8();
    void move_down_1();
    void move_down_8();
    void move_left_1();
    void move_left_8();
    void move_right_1();
    void move_right_8();
};

using Step = void (TwinSelection::*)();

// What a code does: one step, or two tested one after the other. The codes are those of the
// keypad's extended keys and of the digits, and count alike however they came, so capital
// letters with the same codes move the box as well.
struct KeyMove {
    uint8_t code;
    Step first;
    Step second;
};

constexpr std::array<KeyMove, 16> KEY_MOVES = {{
    {0x48, &TwinSelection::move_up_1, nullptr},                        // Up, H
    {0x50, &TwinSelection::move_down_1, nullptr},                      // Down, P
    {0x4B, &TwinSelection::move_left_1, nullptr},                      // Left, K
    {0x4D, &TwinSelection::move_right_1, nullptr},                     // Right, M
    {0x47, &TwinSelection::move_up_1, &TwinSelection::move_left_1},    // Home, G
    {0x49, &TwinSelection::move_up_1, &TwinSelection::move_right_1},   // PgUp, I
    {0x4F, &TwinSelection::move_down_1, &TwinSelection::move_left_1},  // End, O
    {0x51, &TwinSelection::move_down_1, &TwinSelection::move_right_1}, // PgDn, Q
    {'8', &TwinSelection::move_up_8, nullptr},
    {'2', &TwinSelection::move_down_8, nullptr},
    {'4', &TwinSelection::move_left_8, nullptr},
    {'6', &TwinSelection::move_right_8, nullptr},
    {'7', &TwinSelection::move_up_8, &TwinSelection::move_left_8},
    {'9', &TwinSelection::move_up_8, &TwinSelection::move_right_8},
    {'1', &TwinSelection::move_down_8, &TwinSelection::move_left_8},
    {'3', &TwinSelection::move_down_8, &TwinSelection::move_right_8},
}};

// Draws the box, then erases and redraws it after every key until Enter, F10 or Esc.
uint16_t TwinSelection::run(std::span<uint8_t> buffer) {
    draw_box();
    for (;;) {
        erase_box();
        draw_box();
        uint8_t code = read_key();
        if (code == CODE_EXTENDED) {
            code = read_key();
            if (code == CODE_F10) {
                break;
            }
        } else if (code == CODE_ENTER) {
            break;
        } else if (code == CODE_ESC) {
            return 0; // the box stays drawn: the shell leaves the graphics mode next
        }
        act_on_code(code);
    }
    capture_box(buffer);
    return 1;
}

void TwinSelection::act_on_code(uint8_t code) {
    for (const KeyMove& move : KEY_MOVES) {
        if (move.code == code) {
            (this->*move.first)();
            if (move.second != nullptr) {
                (this->*move.second)();
            }
            return;
        }
    }
}

void TwinSelection::toggle_pixel(int column, int row) {
    if (column >= 0 && column < traits.width && row >= 0 && row < traits.height) {
        traits.toggle_pixel(app.pc, column, row, frame_colour);
    }
}

// The one-pixel ring around the square whose top-left pixel is (x, y), each pixel once:
// the top side left to right, the right side down, the bottom right to left, the left up.
void TwinSelection::toggle_ring(int x, int y) {
    for (int column = x - 1; column <= x + s; ++column) {
        toggle_pixel(column, y - 1);
    }
    for (int row = y; row <= y + s; ++row) {
        toggle_pixel(x + s, row);
    }
    for (int column = x + s - 1; column >= x - 1; --column) {
        toggle_pixel(column, y + s);
    }
    for (int row = y + s - 1; row >= y; --row) {
        toggle_pixel(x - 1, row);
    }
}

void TwinSelection::draw_box() {
    drawn_x = box_x;
    drawn_y = box_y;
    toggle_ring(drawn_x, drawn_y);
}

void TwinSelection::capture_box(std::span<uint8_t> buffer) {
    erase_box();
    traits.copy_square(*this, buffer);
}

// The steps: each is refused when it would take the square off the screen.
void TwinSelection::move_up_1() {
    if (box_y > 0) {
        box_y = static_cast<uint16_t>(box_y - 1);
    }
}

void TwinSelection::move_up_8() {
    if (box_y >= LARGE_STEP) {
        box_y = static_cast<uint16_t>(box_y - LARGE_STEP);
    }
}

void TwinSelection::move_down_1() {
    if (box_y + 1 + s <= traits.height) {
        box_y = static_cast<uint16_t>(box_y + 1);
    }
}

void TwinSelection::move_down_8() {
    if (box_y + LARGE_STEP + s <= traits.height) {
        box_y = static_cast<uint16_t>(box_y + LARGE_STEP);
    }
}

void TwinSelection::move_left_1() {
    if (box_x > 0) {
        box_x = static_cast<uint16_t>(box_x - 1);
    }
}

void TwinSelection::move_left_8() {
    if (box_x >= LARGE_STEP) {
        box_x = static_cast<uint16_t>(box_x - LARGE_STEP);
    }
}

void TwinSelection::move_right_1() {
    if (box_x + 1 + s <= traits.width) {
        box_x = static_cast<uint16_t>(box_x + 1);
    }
}

void TwinSelection::move_right_8() {
    if (box_x + LARGE_STEP + s <= traits.width) {
        box_x = static_cast<uint16_t>(box_x + LARGE_STEP);
    }
}

// Mode 17: the BIOS exclusive-ors a colour with bit 7 set into the pixel.
void toggle_pixel_17(pc::Machine& pc, int column, int row, uint8_t frame_colour) {
    scr_write_pixel(pc, PAGE, static_cast<uint16_t>(column), static_cast<uint16_t>(row),
                    frame_colour);
}

// Mode 19: one byte a pixel, exclusive-ored in place.
void toggle_pixel_19(pc::Machine& pc, int column, int row, uint8_t frame_colour) {
    const auto offset = static_cast<uint16_t>(row * LINE_BYTES_19 + column);
    pc.video.cpu_write(offset, static_cast<uint8_t>(pc.video.cpu_read(offset) ^ frame_colour));
}

// Mode 17: the square's pixels read through the BIOS, packed one bit a pixel.
void copy_square_17(const TwinSelection& selection, std::span<uint8_t> buffer) {
    const auto s = static_cast<std::size_t>(selection.s);
    std::vector<uint8_t> colours(s * s);
    formats::read_square(
        selection.box_x, selection.box_y, selection.s,
        [&pc = selection.app.pc](int x, int y) {
            return scr_read_pixel(pc, PAGE, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
        },
        colours);
    formats::pack_bits(colours, buffer);
}

// Mode 19: the square's rows copied straight from video memory into their places.
void copy_square_19(const TwinSelection& selection, std::span<uint8_t> buffer) {
    const auto s = static_cast<std::size_t>(selection.s);
    for (std::size_t r = 0; r < s; ++r) {
        const auto row = formats::byte_row(buffer, s, r);
        if (row.empty()) {
            break; // the rows after it lie beyond the buffer too
        }
        const auto source =
            static_cast<uint16_t>((selection.box_y + r) * LINE_BYTES_19 + selection.box_x);
        selection.app.pc.video.cpu_read_block(source, row);
    }
}

constexpr SelectionTraits MODE_17{640, 480, FRAME_COLOUR_17, toggle_pixel_17, copy_square_17};
constexpr SelectionTraits MODE_19{320, 200, FRAME_COLOUR_19, toggle_pixel_19, copy_square_19};

} // namespace

uint16_t select_sprite_17(SpriteCutter& app, uint16_t box_size, std::span<uint8_t> buffer) {
    TwinSelection selection(app, MODE_17, box_size);
    return selection.run(buffer);
}

uint16_t select_sprite_19(SpriteCutter& app, uint16_t box_size, std::span<uint8_t> buffer) {
    TwinSelection selection(app, MODE_19, box_size);
    return selection.run(buffer);
}

} // namespace sprite_cutter
