// The spine of the sprite cutter: the main screen, the menu loop on the function keys, the
// load-and-select sequence and its report.
#include "sprite_cutter/shell/main_menu.h"

#include "pc/bios.h"
#include "sprite_cutter/display/display_17_19.h"
#include "sprite_cutter/display/ega_display.h"
#include "sprite_cutter/selection/ega_selection.h"
#include "sprite_cutter/selection/selection_17_19.h"
#include "sprite_cutter/shell/picture_dialog.h"
#include "sprite_cutter/shell/save_dialog.h"
#include "sprite_cutter/shell/text_screen.h"

namespace sprite_cutter {

namespace {

constexpr std::array<TextLine, 6> INSTRUCTIONS = {{
    {2, {{{"To create a VGA sprite follow these steps:", false}}}},
    {4,
     {{{"1) Select screen mode with ", false},
       {"F3 ", true},
       {"through ", false},
       {"F7", true},
       {".", false}}}},
    {5, {{{"2) Press ", false}, {"F1 ", true}, {"to load in a PC Paintbrush file.", false}}}},
    {6, {{{"3) Use ", false}, {"keypad ", true}, {"keys to select sprite.", false}}}},
    {7, {{{"4) Press ", false}, {"F10 ", true}, {"to save the sprite to memory.", false}}}},
    {8, {{{"5) Press ", false}, {"F2 ", true}, {"to save the sprite to disk.", false}}}},
}};

// The function-key list in the order it is written; a mode's entry names its mode.
struct KeyEntry {
    uint16_t row, column;
    const char* text;
    int16_t mode; // 0 for the entries that are not modes
};

constexpr std::array<KeyEntry, 9> KEY_ENTRIES = {{
    {2, 51, "Function Keys", 0},
    {4, 51, "F1  Load PC Paintbrush File", 0},
    {5, 51, "F2  Save Sprite to Disk", 0},
    {6, 51, "F3  Mode 13", 13},
    {6, 65, "F6  Mode 17", 17},
    {7, 51, "F4  Mode 14", 14},
    {7, 65, "F7  Mode 19", 19},
    {8, 51, "F5  Mode 16", 16},
    {9, 51, "F10 Exit", 0},
}};

// Where each mode's two-digit label stands in the function-key list.
struct ModeLabel {
    int16_t mode;
    uint16_t row, column;
    const char* text;
};

constexpr std::array<ModeLabel, 5> MODE_LABELS = {{
    {13, 6, 60, "13"},
    {14, 7, 60, "14"},
    {16, 8, 60, "16"},
    {17, 6, 74, "17"},
    {19, 7, 74, "19"},
}};

void write_label(SpriteCutter& app, int16_t mode, uint16_t attribute) {
    for (const auto& label : MODE_LABELS) {
        if (label.mode == mode) {
            move_cursor(app.pc, label.row, label.column);
            put_highlighted(app.pc, label.text, attribute);
        }
    }
}

void write_function_keys(SpriteCutter& app) {
    for (const auto& entry : KEY_ENTRIES) {
        move_cursor(app.pc, entry.row, entry.column);
        put_text(app.pc, entry.text);
        if (entry.mode != 0 && entry.mode == app.screen_mode) {
            write_label(app, entry.mode, ATTR_SELECTED);
        }
    }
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
    case KEY_F3:
        select_mode(app, 13);
        break;
    case KEY_F4:
        select_mode(app, 14);
        break;
    case KEY_F5:
        select_mode(app, 16);
        break;
    case KEY_F6:
        select_mode(app, 17);
        break;
    case KEY_F7:
        select_mode(app, 19);
        break;
    case KEY_F10:
        return false;
    default:
        scr_teletype(app.pc, pc::bios::BELL);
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
    draw_frame(app.pc, FRAME_DOUBLE, 48, 10, 1, 0);
    put_lines(app.pc, INSTRUCTIONS, 2);
    draw_frame(app.pc, FRAME_DOUBLE, 31, 10, 1, 49);
    write_function_keys(app);
    draw_frame(app.pc, FRAME_DOUBLE, 80, 4, 11, 0);
    draw_frame(app.pc, FRAME_DOUBLE, 80, 10, 15, 0);
}

void run_main_menu(SpriteCutter& app) {
    show_main_screen(app);
    do {
        move_cursor(app.pc, 12, 3);
    } while (act_on_key(app, get_key(app.pc)));
}

void select_mode(SpriteCutter& app, int16_t mode) {
    write_label(app, app.screen_mode, ATTR_NORMAL);
    app.screen_mode = mode;
    write_label(app, app.screen_mode, ATTR_SELECTED);
}

void set_picture_mode(SpriteCutter& app) {
    scr_set_mode(app.pc, static_cast<uint16_t>(app.screen_mode));
    switch (app.screen_mode) {
    case 13:
        app.screen_width = 320;
        app.screen_height = 200;
        break;
    case 14:
        app.screen_width = 640;
        app.screen_height = 200;
        break;
    case 16:
        app.screen_width = 640;
        app.screen_height = 350;
        break;
    default:
        break; // modes 17 and 19 know their own sizes
    }
}

namespace {

// The picture shown and the sprite framed in the chosen mode; 1 when a sprite was captured.
// Modes 17 and 19 are asked for the whole picture at the top-left corner of the screen.
int16_t display_and_select(SpriteCutter& app) {
    if (app.screen_mode < 17) {
        display_picture_ega(app.pc, app.picture_name.data());
        return static_cast<int16_t>(select_sprite_ega(app));
    }
    const char* name = app.picture_name.data();
    if (app.screen_mode == 17) {
        display_picture_17(app.pc, {DISPLAY_COMMAND, 0, 0, 0, 79, 0, 29, 0, 0, name, 0});
        return static_cast<int16_t>(select_sprite_17(app, BOX_SIZE_17, app.sprite_buffer));
    }
    display_picture_19(app.pc, {DISPLAY_COMMAND, 0, 0, 0, 39, 0, 24, 0, 0, name, 0});
    return static_cast<int16_t>(select_sprite_19(app, BOX_SIZE_19, app.sprite_buffer));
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
    draw_frame(app.pc, FRAME_DOUBLE, 80, 25, 0, 0);
    draw_frame(app.pc, FRAME_SINGLE, 34, 5, 9, 20);
    move_cursor(app.pc, 10, 22);
    if (result != 0) {
        put_text(app.pc, "Sprite saved to memory buffer.");
        if (app.screen_mode == 17 || app.screen_mode == 19) {
            app.sprite_in_memory = 1;
        }
    } else {
        put_text(app.pc, "Sprite not saved.");
    }
    move_cursor(app.pc, 12, 22);
    press_any_key(app.pc);
}

} // namespace sprite_cutter
