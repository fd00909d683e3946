// The table of the sprite cutter's display modes and its look-ups. The EGA modes share one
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

constexpr auto EGA_BOX = static_cast<uint16_t>(EGA_BOX_SIZE);
// The sprite files hold the captured square as the selection leaves it: four bit planes in the
// EGA modes, a bit a pixel in mode 17, a byte a pixel in mode 19.
constexpr SpriteFileKind EGA_SPRITE{".spe", std::size_t{4} * EGA_PLANE_SIZE_BYTES};
constexpr SpriteFileKind MODE_17_SPRITE{".sph", std::size_t{BOX_SIZE_17} * BOX_SIZE_17 / 8};
constexpr SpriteFileKind MODE_19_SPRITE{".spm", std::size_t{BOX_SIZE_19} * BOX_SIZE_19};
static_assert(EGA_SPRITE.size_bytes == SPRITE_BUFFER_SIZE && MODE_17_SPRITE.size_bytes == 512 &&
              MODE_19_SPRITE.size_bytes == 1024);

constexpr std::array<DisplayMode, 5> DISPLAY_MODES = {{
    {.number = 13,
     .key = KEY_F3,
     .menu = {6, 51, "F3  Mode 13", "13"},
     .screen_width = 320,
     .screen_height = 200,
     .bios_mode = pc::MODE_EGA_320,
     .display = display_ega,
     .request = NAME_ONLY,
     .select = select_ega,
     .box_size = EGA_BOX,
     .sprite_file = EGA_SPRITE},
    {.number = 14,
     .key = KEY_F4,
     .menu = {7, 51, "F4  Mode 14", "14"},
     .screen_width = 640,
     .screen_height = 200,
     .bios_mode = pc::MODE_EGA_640,
     .display = display_ega,
     .request = NAME_ONLY,
     .select = select_ega,
     .box_size = EGA_BOX,
     .sprite_file = EGA_SPRITE},
    {.number = 16,
     .key = KEY_F5,
     .menu = {8, 51, "F5  Mode 16", "16"},
     .screen_width = 640,
     .screen_height = 350,
     .bios_mode = pc::MODE_EGA_350,
     .display = display_ega,
     .request = NAME_ONLY,
     .select = select_ega,
     .box_size = EGA_BOX,
     .sprite_file = EGA_SPRITE},
    {.number = 17,
     .key = KEY_F6,
     .menu = {6, 65, "F6  Mode 17", "17"},
     .screen_width = 640,
     .screen_height = 480,
     .bios_mode = pc::MODE_MONO_480,
     .display = display_picture_17,
     .request = whole_picture(79, 29),
     .select = select_sprite_17,
     .box_size = BOX_SIZE_17,
     .sprite_file = MODE_17_SPRITE},
    {.number = 19,
     .key = KEY_F7,
     .menu = {7, 65, "F7  Mode 19", "19"},
     .screen_width = 320,
     .screen_height = 200,
     .bios_mode = pc::MODE_VGA_256,
     .display = display_picture_19,
     .request = whole_picture(39, 24),
     .select = select_sprite_19,
     .box_size = BOX_SIZE_19,
     .sprite_file = MODE_19_SPRITE},
}};

// Every row in ascending order, its label the end of its menu text and its number its BIOS
// mode's: display_mode_of relies on the order, the menu on the label's place.
constexpr bool rows_agree() {
    for (std::size_t i = 0; i < DISPLAY_MODES.size(); ++i) {
        const DisplayMode& row = DISPLAY_MODES[i];
        const std::string_view text = row.menu.text;
        if ((i > 0 && DISPLAY_MODES[i - 1].number >= row.number) || row.number != row.bios_mode ||
            text.substr(MenuEntry::LABEL_OFFSET) != row.menu.label) {
            return false;
        }
    }
    return true;
}
static_assert(rows_agree());

} // namespace

std::span<const DisplayMode> display_modes() {
    return DISPLAY_MODES;
}

const DisplayMode& display_mode_of(int16_t mode) {
    const auto row = std::find_if(DISPLAY_MODES.begin(), DISPLAY_MODES.end(),
                                  [mode](const DisplayMode& m) { return m.number >= mode; });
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
