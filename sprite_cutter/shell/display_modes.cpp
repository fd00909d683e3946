// The sprite cutter's rows of the display modes and their look-ups. The EGA modes share one
// display and one selection; modes 17 and 19 each call their twin with the whole picture at
// the top-left corner of the screen.
#include "sprite_cutter/shell/display_modes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "pc/video.h"
#include "sprite_cutter/core/text_screen.h"
#include "sprite_cutter/display/ega_display.h"
#include "sprite_cutter/selection/ega_selection.h"
#include "sprite_cutter/selection/selection_17_19.h"

namespace sprite_cutter {

namespace {

// The EGA display reads only the name: the picture's header, not a window, decides the layout.
uint16_t display_ega(pc::Machine& pc, const DisplayRequest& request) {
    return display_picture_ega(pc, request.name);
}

// The EGA selection always frames its 64 x 64 square and captures it into app.sprite_buffer.
uint16_t select_ega(SpriteCutter& app, uint16_t, std::span<uint8_t>) {
    return select_sprite_ega(app);
}

constexpr DisplayRequest NAME_ONLY{.command = DISPLAY_COMMAND};

// The whole picture of a twin mode, last_column x last_row cells, at the screen's corner.
constexpr DisplayRequest whole_picture(uint16_t last_column, uint16_t last_row) {
    return {.command = DISPLAY_COMMAND, .last_column = last_column, .last_row = last_row};
}

// The house row of mode `number`; a number that is no row's does not compile.
consteval const formats::DisplayMode& house_row(int number) {
    for (const formats::DisplayMode& row : formats::DISPLAY_MODES) {
        if (row.number == number) {
            return row;
        }
    }
    throw "no display mode of that number";
}

constexpr std::array<DisplayMode, 5> DISPLAY_MODES = {{
    {.house = house_row(13),
     .key = KEY_F3,
     .menu = {6, 51, "F3  Mode 13", "13"},
     .display = display_ega,
     .request = NAME_ONLY,
     .select = select_ega},
    {.house = house_row(14),
     .key = KEY_F4,
     .menu = {7, 51, "F4  Mode 14", "14"},
     .display = display_ega,
     .request = NAME_ONLY,
     .select = select_ega},
    {.house = house_row(16),
     .key = KEY_F5,
     .menu = {8, 51, "F5  Mode 16", "16"},
     .display = display_ega,
     .request = NAME_ONLY,
     .select = select_ega},
    {.house = house_row(17),
     .key = KEY_F6,
     .menu = {6, 65, "F6  Mode 17", "17"},
     .display = display_picture_17,
     .request = whole_picture(79, 29),
     .select = select_sprite_17},
    {.house = house_row(19),
     .key = KEY_F7,
     .menu = {7, 65, "F7  Mode 19", "19"},
     .display = display_picture_19,
     .request = whole_picture(39, 24),
     .select = select_sprite_19},
}};

// The number a menu label shows.
constexpr int label_number(std::string_view label) {
    int number = 0;
    for (const char digit : label) {
        number = number * 10 + (digit - '0');
    }
    return number;
}

// One row for each house row, in its order (display_mode_of relies on the order), its label
// the end of its menu text and the mode's number. The box is the square the selection frames
// (the EGA selection always frames its own) and the sprite file the part of the sprite buffer
// it captures into: four bit planes in the EGA modes, a bit a pixel in mode 17, a byte a
// pixel in mode 19.
constexpr bool rows_agree() {
    if (DISPLAY_MODES.size() != formats::DISPLAY_MODES.size()) {
        return false;
    }
    for (std::size_t i = 0; i < DISPLAY_MODES.size(); ++i) {
        const DisplayMode& row = DISPLAY_MODES[i];
        const std::string_view text = row.menu.text;
        if (&row.house != &formats::DISPLAY_MODES[i] ||
            text.substr(MenuEntry::LABEL_OFFSET) != row.menu.label ||
            label_number(row.menu.label) != row.house.number ||
            (row.select == select_ega && row.house.box_size != EGA_BOX_SIZE) ||
            row.house.sprite.size_bytes > SPRITE_BUFFER_SIZE) {
            return false;
        }
    }
    return true;
}
static_assert(rows_agree());
static_assert(house_row(17).box_size == BOX_SIZE_17 && house_row(19).box_size == BOX_SIZE_19);
static_assert(house_row(16).sprite.size_bytes == 4 * EGA_PLANE_SIZE_BYTES);

} // namespace

std::span<const DisplayMode> display_modes() {
    return DISPLAY_MODES;
}

const DisplayMode& display_mode_of(int16_t mode) {
    const auto row = std::find_if(DISPLAY_MODES.begin(), DISPLAY_MODES.end(),
                                  [mode](const DisplayMode& m) { return m.house.number >= mode; });
    return row != DISPLAY_MODES.end() ? *row : DISPLAY_MODES.back();
}

const DisplayMode* display_mode_for_key(uint16_t key) {
    for (const DisplayMode& row : DISPLAY_MODES) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace sprite_cutter
