// The spine of the sprite cutter: the main screen, the menu loop on the function keys, the
// load-and-select sequence and its report.
#include "sprite_cutter/shell/main_menu.h"

#include "pc/bios.h"
#include "sprite_cutter/core/text_screen.h"
#include "sprite_cutter/shell/display_modes.h"
#include "sprite_cutter/shell/picture_dialog.h"
#include "sprite_cutter/shell/save_dialog.h"

namespace sprite_cutter {

namespace {

using enum Emphasis; // the tables below say plain or highlighted for each piece

constexpr uint16_t MENU_CURSOR_COLUMN = 3; // where the cursor waits for a menu key

constexpr std::array<TextLine, 6> INSTRUCTIONS = {{
    {2, {{{"To create a VGA sprite follow these steps:", plain}}}},
    {4,
     {{{"1) Select screen mode with ", plain},
       {"F3 ", highlighted},
       {"through ", plain},
       {"F7", highlighted},
       {".", plain}}}},
    {5,
     {{{"2) Press ", plain}, {"F1 ", highlighted}, {"to load in a PC Paintbrush file.", plain}}}},
    {6, {{{"3) Use ", plain}, {"keypad ", highlighted}, {"keys to select sprite.", plain}}}},
    {7, {{{"4) Press ", plain}, {"F10 ", highlighted}, {"to save the sprite to memory.", plain}}}},
    {8, {{{"5) Press ", plain}, {"F2 ", highlighted}, {"to save the sprite to disk.", plain}}}},
}};

// The entries of the function-key list that choose no mode; the modes' own entries come from
// the table of display modes.
struct KeyEntry {
    uint16_t row, column;
    const char* text;
};

constexpr std::array<KeyEntry, 4> KEY_ENTRIES = {{
    {2, 51, "Function Keys"},
    {4, 51, "F1  Load PC Paintbrush File"},
    {5, 51, "F2  Save Sprite to Disk"},
    {9, 51, "F10 Exit"},
}};

// Writes mode's label in the attribute; a number that is no mode's writes nothing.
void write_label(SpriteCutter& app, int16_t mode, uint16_t attribute) {
    for (const DisplayMode& row : display_modes()) {
        if (row.house.number == mode) {
            move_cursor(app.pc, row.menu.row, row.menu.label_column());
            put_highlighted(app.pc, row.menu.label, attribute);
        }
    }
}

void write_function_keys(SpriteCutter& app) {
    for (const auto& entry : KEY_ENTRIES) {
        move_cursor(app.pc, entry.row, entry.column);
        put_text(app.pc, entry.text);
    }
    for (const DisplayMode& row : display_modes()) {
        move_cursor(app.pc, row.menu.row, row.menu.column);
        put_text(app.pc, row.menu.text);
    }
    write_label(app, app.screen_mode, ATTR_SELECTED);
}

// Acts on one key of the main menu; false when the key was F10.
bool act_on_key(SpriteCutter& app, uint16_t key) {
    switch (key) {
    case KEY_F1:
        load_and_select(app);
        break;
    case KEY_F2:
        save_sprite(app);
        break;
    case KEY_F10:
        return false;
    default:
        if (const DisplayMode* row = display_mode_for_key(key)) {
            select_mode(app, static_cast<int16_t>(row->house.number));
        } else {
            scr_teletype(app.pc, pc::bios::BELL);
        }
        break;
    }
    return true;
}

} // namespace

void show_main_screen(SpriteCutter& app) {
    scr_clear(app.pc, ATTR_NORMAL);
    move_cursor(app.pc, 0, 5);
    put_highlighted(app.pc, "SPRIVOX: Sprite Cutter Utility for VGA/EGA Graphics Adapter Modes",
                    ATTR_HIGHLIGHT);
    draw_frame(app.pc, pc::FrameStyle::double_line, 48, 10, 1, 0);
    put_lines(app.pc, INSTRUCTIONS, 2);
    draw_frame(app.pc, pc::FrameStyle::double_line, 31, 10, 1, 49);
    write_function_keys(app);
    draw_frame(app.pc, pc::FrameStyle::double_line, 80, 4, 11, 0);
    draw_frame(app.pc, pc::FrameStyle::double_line, 80, 10, 15, 0);
}

void run_main_menu(SpriteCutter& app) {
    show_main_screen(app);
    do {
        move_cursor(app.pc, MESSAGE_ROW, MENU_CURSOR_COLUMN);
    } while (act_on_key(app, get_key(app.pc)));
}

void select_mode(SpriteCutter& app, int16_t mode) {
    write_label(app, app.screen_mode, ATTR_NORMAL);
    app.screen_mode = mode;
    write_label(app, app.screen_mode, ATTR_SELECTED);
}

void set_picture_mode(SpriteCutter& app) {
    const DisplayMode& row = display_mode_of(app.screen_mode);
    scr_set_mode(app.pc, row.house.bios_mode);
    app.screen_width = static_cast<int16_t>(row.house.width);
    app.screen_height = static_cast<int16_t>(row.house.height);
}

namespace {

// The picture shown and the sprite framed in the chosen mode; 1 when a sprite was captured.
int16_t display_and_select(SpriteCutter& app) {
    const DisplayMode& row = display_mode_of(app.screen_mode);
    row.display(app.pc, row.request_for(app.picture_name.data()));
    return static_cast<int16_t>(
        row.select(app, static_cast<uint16_t>(row.house.box_size), app.sprite_buffer));
}

} // namespace

int16_t load_and_select(SpriteCutter& app) {
    if (choose_picture_file(app) == 0) {
        clear_dialog_area(app.pc);
        return -1;
    }
    show_selection_help(app);
    set_picture_mode(app);
    report_selection(app, display_and_select(app));
    show_main_screen(app);
    return 0;
}

void report_selection(SpriteCutter& app, int16_t result) {
    scr_set_mode(app.pc, pc::MODE_TEXT_2);
    scr_clear(app.pc, ATTR_NORMAL);
    draw_frame(app.pc, pc::FrameStyle::double_line, 80, 25, 0, 0);
    draw_frame(app.pc, pc::FrameStyle::single_line, 34, 5, 9, 20);
    move_cursor(app.pc, 10, 22);
    if (result != 0) {
        put_text(app.pc, "Sprite saved to memory buffer.");
        app.sprite_in_memory = 1; // the EGA capture has set it already; the twins leave it here
    } else {
        put_text(app.pc, "Sprite not saved.");
    }
    move_cursor(app.pc, 12, 22);
    press_any_key(app.pc);
}

} // namespace sprite_cutter
