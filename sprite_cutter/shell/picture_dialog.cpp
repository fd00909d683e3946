// The picture file dialog: the name through the editor, the ".pcx" default, the checks that
// the file opens and holds at least a header; and the help screen before the selection.
#include "sprite_cutter/shell/picture_dialog.h"

#include <array>
#include <cstdio>
#include <memory>

#include "files/file_access.h"
#include "pc/dos_console.h"
#include "sprite_cutter/core/text_screen.h"
#include "sprite_cutter/shell/display_modes.h"
#include "sprite_cutter/shell/file_name_entry.h"

namespace sprite_cutter {

namespace {

using enum Emphasis; // the tables below say plain or highlighted for each piece

constexpr std::array<TextLine, 5> DIALOG_LINES = {{
    {16, {{{"Load PC Paintbrush File", plain}}}},
    {18, {{{"The image must have been created when PC Paintbrush was installed for an", plain}}}},
    {19, {{{"IBM VGA or MCGA screen mode.", plain}}}},
    {21,
     {{{"If you don't include a filename extension, ", plain},
       {".PCX", highlighted},
       {" will be added to the ", plain}}}},
    {22, {{{"filename.", plain}}}},
}};

constexpr std::array<TextLine, 7> HELP_LINES = {{
    {16, {{{"To Select a Sprite: ", plain}}}},
    {17,
     {{{"The sprite is the area inside the box.  ", plain},
       {"The ", plain},
       {"arrow", highlighted},
       {" keys move the box by one", plain}}}},
    {18,
     {{{"pixel.  The ", plain},
       {"shifted", highlighted},
       {" arrow keys move the box by one character row or two ", plain}}}},
    {19,
     {{{"character columns.  The ", plain},
       {"Home, PgUp, PgDn,", highlighted},
       {" and ", plain},
       {"End", highlighted},
       {" keys move the box ", plain}}}},
    {20,
     {{{"diagonally.  After selecting the sprite, press ", plain},
       {"F10", highlighted},
       {" or ", plain},
       {"Enter ", highlighted},
       {"to save the", plain}}}},
    {21,
     {{{"sprite to a memory buffer, or press ", plain},
       {"Esc", highlighted},
       {" to abandon the sprite.", plain}}}},
    {23, {{{"Press any key to select sprite. ", plain}}}},
}};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens the named file for reading. Only a plain file opens, as under DOS: a folder, a pipe
// or a device does not (and opening never waits for a pipe's writer).
FileHandle open_picture(const char* name) {
    return FileHandle(files::open_read_stream(name));
}

// True when the file's length, found by seeking to its end, is known and holds a header.
bool holds_header(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return false;
    }
    return std::ftell(file) >= MIN_PICTURE_BYTES; // ftell gives -1 when it cannot tell
}

// "File ", the name highlighted, then what is wrong with it; waits for a key.
void report_problem(SpriteCutter& app, const char* problem) {
    move_cursor(app.pc, MESSAGE_ROW, TEXT_COLUMN);
    put_text(app.pc, "File ");
    put_highlighted(app.pc, app.picture_name.data(), ATTR_HIGHLIGHT);
    put_text(app.pc, problem);
    move_cursor(app.pc, PROMPT_ROW, TEXT_COLUMN);
    press_any_key(app.pc);
    clear_message_area(app.pc);
}

} // namespace

uint16_t choose_picture_file(SpriteCutter& app) {
    put_lines(app.pc, DIALOG_LINES, TEXT_COLUMN);
    for (;;) {
        if (enter_file_name(app.pc, app.picture_name) == 0) {
            return 0;
        }
        add_extension(app.picture_name, ".pcx");
        FileHandle file = open_picture(app.picture_name.data());
        if (!file) {
            report_problem(app, " not found. ");
            continue;
        }
        if (!holds_header(file.get())) {
            report_problem(app, " is invalid. ");
            file.reset();
            continue;
        }
        return 1;
    }
}

void show_selection_help(SpriteCutter& app) {
    clear_dialog_area(app.pc);
    move_cursor(app.pc, MESSAGE_ROW, TEXT_COLUMN);
    put_text(app.pc, "Will load PC Paintbrush image ");
    put_highlighted(app.pc, app.picture_name.data(), ATTR_HIGHLIGHT);
    pc::dos::printf(app.pc, " in mode %d.", display_mode_of(app.screen_mode).house.number);
    put_lines(app.pc, HELP_LINES, TEXT_COLUMN);
    get_key(app.pc);
}

} // namespace sprite_cutter
