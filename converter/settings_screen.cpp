// The converter screen: texts, frames and swatches at their fixed places, and the report of
// failed file work on the prompt row.
#include "converter/settings_screen.h"

#include <array>
#include <span>

#include "converter/screen_primitives.h"
#include "pc/dos_console.h"

namespace converter {

namespace {

struct PlacedText {
    uint16_t row, column;
    const char* text;
};

// The settings part, written after its frame: the input line, then the colour map's labels.
constexpr std::array<PlacedText, 2> INPUT_TEXTS = {{
    {2, 2, "Current settings:"},
    {3, 2, "Input file: "},
}};

constexpr std::array<PlacedText, 5> COLOUR_TEXTS = {{
    {3, 60, "Colors:"},
    {2, 68, "0 -->"},
    {3, 68, "1 -->"},
    {4, 68, "2 -->"},
    {5, 68, "3 -->"},
}};

// The menu, written after its frame.
constexpr std::array<PlacedText, 8> MENU_TEXTS = {{
    {8, 2, "I  Input file"},
    {10, 2, "F  File image"},
    {12, 2, "O  Output file"},
    {14, 2, "M  Output file mode"},
    {16, 2, "C  Change colors"},
    {18, 2, "D  Display image"},
    {20, 2, "Q  Quit"},
    {23, 1, "[ ] Enter selection"},
}};

constexpr uint16_t SWATCH_X = 590; // text columns 73-77
// One pixel below the top of rows 2 to 5 (cells 14 lines high).
constexpr std::array<uint16_t, COLOUR_MAP_SIZE> MAP_SWATCH_Y = {29, 43, 57, 71};
constexpr uint16_t MODE_COLUMN = 40;

void put_all(pc::Machine& pc, std::span<const PlacedText> texts) {
    for (const auto& placed : texts) {
        put_text_at(pc, placed.row, placed.column, placed.text);
    }
}

void put_mode_field(pc::Machine& pc, uint16_t row, int16_t mode) {
    move_cursor(pc, row, MODE_COLUMN);
    pc::dos::printf(pc, " Mode: %d", mode);
}

void put_name_field(pc::Machine& pc, uint16_t row, const NameField& name) {
    if (name[0] != ' ') {
        move_cursor(pc, row, NAME_COLUMN);
        pc::dos::printf(pc, "%s", name.data());
    }
}

// The frame, texts and swatches of the settings part, rows 1 to 6.
void draw_settings(Converter& app) {
    move_cursor(app.pc, 1, 0);
    frame_at_cursor(app.pc, pc::FrameStyle::double_line, 80, 6);
    put_all(app.pc, INPUT_TEXTS);
    put_mode_field(app.pc, INPUT_NAME_ROW, app.input_mode);
    put_all(app.pc, COLOUR_TEXTS);
    for (std::size_t n = 0; n < COLOUR_MAP_SIZE; ++n) {
        draw_map_swatch(app, n);
    }
    put_text_at(app.pc, OUTPUT_NAME_ROW, 2, "Output file: ");
    put_mode_field(app.pc, OUTPUT_NAME_ROW, app.output_mode);
}

} // namespace

void draw_main_screen(Converter& app) {
    set_display_mode(app, MODE_16);
    pc::dos::print(app.pc, "IMAGE CONVERTER");
    put_text_at(app.pc, 0, 62, "Kelvadrine, QTX");
    draw_settings(app);
    move_cursor(app.pc, 7, 0);
    frame_at_cursor(app.pc, pc::FrameStyle::double_line, 23, 18);
    put_all(app.pc, MENU_TEXTS);
    put_name_field(app.pc, INPUT_NAME_ROW, app.input_name);
    put_name_field(app.pc, OUTPUT_NAME_ROW, app.output_name);
    move_cursor(app.pc, SELECTION_ROW, SELECTION_COLUMN);
    app.message_length = 0;
}

void draw_map_swatch(Converter& app, std::size_t n) {
    draw_swatch(app.pc, SWATCH_X, MAP_SWATCH_Y[n], app.colour_map[n]);
}

void show_message(Converter& app, std::string_view message) {
    clear_message(app);
    put_text_at(app.pc, PROMPT_ROW, PROMPT_COLUMN, message);
    app.message_length = message.size();
    move_cursor(app.pc, SELECTION_ROW, SELECTION_COLUMN);
}

void clear_message(Converter& app) {
    if (app.message_length > 0) {
        put_blanks_at(app.pc, PROMPT_ROW, PROMPT_COLUMN, app.message_length);
        app.message_length = 0;
        move_cursor(app.pc, SELECTION_ROW, SELECTION_COLUMN);
    }
}

} // namespace converter
