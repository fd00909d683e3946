// The command loop over the converter screen, and the prompts for the names and the mode.
#include "converter/commands.h"

#include <string_view>

#include "converter/answers.h"
#include "converter/colour_dialog.h"
#include "converter/conversion.h"
#include "converter/pcx_writer.h"
#include "converter/screen_primitives.h"
#include "converter/settings_screen.h"
#include "pc/dos_console.h"

namespace converter {

namespace {

constexpr std::size_t OUTPUT_STEM_MAX = NAME_MAX_CHARS - 4; // room for ".pcx"
constexpr int MODE_ANSWER_WIDTH = 2;
constexpr std::string_view COMMAND_KEYS = "iomcdf"; // "q" only ends the loop

// Writes a name into its field of the settings, blanking the whole field first.
void put_name(Converter& app, uint16_t row, const NameField& name) {
    put_blanks_at(app.pc, row, NAME_COLUMN, NAME_FIELD_WIDTH);
    move_cursor(app.pc, row, NAME_COLUMN);
    pc::dos::printf(app.pc, "%s", name.data());
}

// "d": the picture shown in the output mode until a key, then the converter screen again.
void display_image(Converter& app) {
    if (!convert_picture(app)) {
        show_message(app, MESSAGE_NO_INPUT);
        return;
    }
    wait_for_key(app.pc);
    draw_main_screen(app);
}

// "f": the picture drawn in the output mode and written as a PCX file, then the converter
// screen again with a report when the file could not be made.
void file_image(Converter& app) {
    if (!convert_picture(app)) {
        show_message(app, MESSAGE_NO_INPUT);
        return;
    }
    const PcxWrite written = write_pcx_file(app);
    draw_main_screen(app);
    if (written == PcxWrite::not_created) {
        show_message(app, MESSAGE_NO_OUTPUT);
    } else if (written == PcxWrite::write_failed) {
        show_message(app, MESSAGE_WRITE_FAILED);
    }
}

void act_on_key(Converter& app) {
    if (COMMAND_KEYS.find(static_cast<char>(app.last_key)) == std::string_view::npos) {
        return; // capitals, digits and every other key do nothing
    }
    clear_message(app);
    switch (app.last_key) {
    case 'i':
        ask_input_name(app);
        break;
    case 'o':
        ask_output_name(app);
        break;
    case 'm':
        ask_output_mode(app);
        break;
    case 'c':
        change_colours(app);
        break;
    case 'd':
        display_image(app);
        break;
    case 'f':
        file_image(app);
        break;
    default:
        break;
    }
}

} // namespace

void run_command_loop(Converter& app) {
    do {
        app.last_key = pc::dos::input(app.pc);
        act_on_key(app);
    } while (app.last_key != 'q');
}

void ask_input_name(Converter& app) {
    put_text_at(app.pc, PROMPT_ROW, PROMPT_COLUMN, "File to convert = ");
    set_name(app.input_name, read_answer_line(app.pc));
    put_blanks_at(app.pc, PROMPT_ROW, PROMPT_COLUMN, 41);
    put_name(app, INPUT_NAME_ROW, app.input_name);
    move_cursor(app.pc, SELECTION_ROW, SELECTION_COLUMN);
}

void ask_output_name(Converter& app) {
    put_text_at(app.pc, PROMPT_ROW, PROMPT_COLUMN, "Output file name = ");
    std::string name = read_answer_line(app.pc);
    put_blanks_at(app.pc, PROMPT_ROW, PROMPT_COLUMN, 44);
    name = name.substr(0, name.find('.')).substr(0, OUTPUT_STEM_MAX) + ".pcx";
    set_name(app.output_name, name);
    put_name(app, OUTPUT_NAME_ROW, app.output_name);
    move_cursor(app.pc, SELECTION_ROW, SELECTION_COLUMN);
}

void ask_output_mode(Converter& app) {
    put_text_at(app.pc, PROMPT_ROW, PROMPT_COLUMN, "Enter the new mode (13, 14, or 16): ");
    int mode = 0;
    if (read_answer_number(app.pc, MODE_ANSWER_WIDTH, mode) &&
        (mode == MODE_13 || mode == MODE_14 || mode == MODE_16)) {
        app.output_mode = static_cast<int16_t>(mode);
    }
    put_blanks_at(app.pc, PROMPT_ROW, PROMPT_COLUMN, 45);
    move_cursor(app.pc, OUTPUT_NAME_ROW, OUTPUT_MODE_COLUMN);
    pc::dos::printf(app.pc, "%d", app.output_mode);
    move_cursor(app.pc, SELECTION_ROW, SELECTION_COLUMN);
}

} // namespace converter
