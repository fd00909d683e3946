// The colour dialog: its two frames, the palette of sixteen swatches, the question and its
// answers, and the erasing of it all afterwards.
#include "converter/colour_dialog.h"

#include "converter/answers.h"
#include "converter/screen_primitives.h"
#include "converter/settings_screen.h"
#include "pc/dos_console.h"

namespace converter {

namespace {

constexpr int EGA_COLOURS = 16;
constexpr uint16_t DIALOG_TOP = 7;
constexpr int16_t DIALOG_HEIGHT = 18; // rows 7 to 24
constexpr uint16_t PALETTE_COLUMN = 65;
constexpr uint16_t QUESTION_COLUMN = 28;
constexpr uint16_t QUESTION_TEXT_COLUMN = 30;
constexpr uint16_t SWATCH_X = 590;
constexpr uint16_t PALETTE_SWATCH_Y = 114; // two lines below the top of row 8
constexpr uint16_t CELL_LINES = 14;

// The palette frame with the sixteen colours, and the question frame.
void draw_dialog(Converter& app) {
    move_cursor(app.pc, DIALOG_TOP, PALETTE_COLUMN);
    frame_at_cursor(app.pc, pc::FrameStyle::double_line, 14, DIALOG_HEIGHT);
    move_cursor(app.pc, DIALOG_TOP, QUESTION_COLUMN);
    frame_at_cursor(app.pc, pc::FrameStyle::double_line, 30, DIALOG_HEIGHT);
    for (int i = 0; i < EGA_COLOURS; ++i) {
        move_cursor(app.pc, static_cast<uint16_t>(8 + i), 66);
        pc::dos::printf(app.pc, "%d -->", i);
        draw_swatch(app.pc, SWATCH_X, static_cast<uint16_t>(PALETTE_SWATCH_Y + CELL_LINES * i),
                    static_cast<uint8_t>(i));
    }
}

// Asks for the new EGA colour of CGA colour n and shows it in the settings.
void ask_new_colour(Converter& app, std::size_t n) {
    put_text_at(app.pc, 11, QUESTION_TEXT_COLUMN, "Change it to?");
    put_text_at(app.pc, 12, QUESTION_TEXT_COLUMN, "(0-15)");
    move_cursor(app.pc, 11, 45); // where the answer is echoed
    int colour = 0;
    const bool answered = read_answer_number(app.pc, 0, colour);
    put_blanks_at(app.pc, 11, QUESTION_TEXT_COLUMN, 21);
    put_blanks_at(app.pc, 12, QUESTION_TEXT_COLUMN, 21);
    if (answered) {
        app.colour_map[n] = static_cast<uint8_t>(colour & 0xFF);
        draw_map_swatch(app, n);
    }
}

// Blank frames over both frames, then blanks over the palette's labels and swatches.
void erase_dialog(Converter& app) {
    move_cursor(app.pc, DIALOG_TOP, QUESTION_COLUMN);
    frame_at_cursor(app.pc, pc::FrameStyle::blank, 30, DIALOG_HEIGHT);
    move_cursor(app.pc, DIALOG_TOP, 60);
    frame_at_cursor(app.pc, pc::FrameStyle::blank, 15, DIALOG_HEIGHT);
    for (uint16_t row = DIALOG_TOP; row < DIALOG_TOP + DIALOG_HEIGHT; ++row) {
        put_blanks_at(app.pc, row, 60, 19);
    }
}

} // namespace

void change_colours(Converter& app) {
    draw_dialog(app);
    uint8_t key = 0;
    do {
        put_text_at(app.pc, PROMPT_ROW, QUESTION_TEXT_COLUMN, "Change what color?");
        put_text_at(app.pc, 9, QUESTION_TEXT_COLUMN, "(0-3 or Q to quit)");
        move_cursor(app.pc, PROMPT_ROW, 50);
        key = pc::dos::input(app.pc);
        if (key >= '0' && key <= '3') {
            ask_new_colour(app, static_cast<std::size_t>(key - '0'));
        }
        put_blanks_at(app.pc, PROMPT_ROW, QUESTION_TEXT_COLUMN, 27);
        put_blanks_at(app.pc, 9, QUESTION_TEXT_COLUMN, 27);
    } while (key != 'q');
    erase_dialog(app);
}

} // namespace converter
