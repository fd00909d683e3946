// The sprite cutter's text screen layer over the BIOS and the standard output stream.
#include "sprite_cutter/core/text_screen.h"

#include <cstring>

#include "pc/bios.h"
#include "pc/dos_console.h"

namespace sprite_cutter {

namespace {

// Text takes two routes to the screen: put_text sends it to DOS standard output, while
// put_highlighted draws it through the BIOS, which lets it choose an attribute. Both work from the
// page 0 cursor, so callers place it with move_cursor first and each piece must leave it after its
// last character. The scr_ functions below are thin steps to the BIOS that narrow arguments to the
// bytes it takes, and the window and dialog helpers are built on them.
constexpr uint16_t LAST_ROW = 24;
constexpr uint16_t LAST_COLUMN = 79;

} // namespace

void scr_set_mode(pc::Machine& pc, uint16_t mode) {
    pc::bios::set_video_mode(pc, static_cast<uint8_t>(mode));
}

void scr_set_cursor(pc::Machine& pc, uint16_t row, uint16_t column, uint16_t page) {
    pc::bios::set_cursor(pc, row, column, static_cast<uint8_t>(page));
}

void scr_get_cursor(pc::Machine& pc, uint16_t& row_out, uint16_t& column_out, uint16_t page) {
    const auto cursor = pc::bios::get_cursor(pc, static_cast<uint8_t>(page));
    row_out = cursor.row;
    column_out = cursor.column;
}

void scr_scroll_up(pc::Machine& pc, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right,
                   uint16_t lines, uint16_t attribute) {
    pc::bios::scroll_up(pc, static_cast<uint8_t>(lines), static_cast<uint8_t>(attribute), top, left,
                        bottom, right);
}

void scr_clear(pc::Machine& pc, uint16_t attribute) {
    // A scroll by 0 lines makes the BIOS blank the whole window, here all 25 rows of 80 columns.
    // The cursor does not move.
    scr_scroll_up(pc, 0, 0, LAST_ROW, LAST_COLUMN, 0, attribute);
}

void scr_write_char_attr(pc::Machine& pc, uint8_t character, uint16_t attribute, uint16_t count,
                         uint16_t page) {
    pc::bios::write_char_attr(pc, character, static_cast<uint8_t>(attribute), count,
                              static_cast<uint8_t>(page));
}

void scr_write_char(pc::Machine& pc, uint8_t character, uint16_t count, uint16_t page) {
    pc::bios::write_char(pc, character, count, static_cast<uint8_t>(page));
}

void scr_write_pixel(pc::Machine& pc, uint16_t page, uint16_t x, uint16_t y, uint16_t colour) {
    pc::bios::write_pixel(pc, static_cast<uint8_t>(page), x, y, static_cast<uint8_t>(colour));
}

uint16_t scr_read_pixel(pc::Machine& pc, uint16_t page, uint16_t x, uint16_t y) {
    return pc::bios::read_pixel(pc, static_cast<uint8_t>(page), x, y);
}

void scr_teletype(pc::Machine& pc, uint8_t character) {
    pc::bios::teletype(pc, character);
}

uint16_t get_key(pc::Machine& pc) {
    const uint16_t key = pc::bios::read_key(pc);
    const uint16_t character = key & 0xFF;
    // Keys with no character have a low byte of 0 and are told apart by the scan code left in the
    // high byte. The letter a, read as 1E61h, gives 61h; the up arrow, read as 4800h, gives 4800h,
    // so the two kinds cannot collide.
    return character != 0 ? character : static_cast<uint16_t>(key & 0xFF00);
}

void move_cursor(pc::Machine& pc, uint16_t row, uint16_t column) {
    scr_set_cursor(pc, row, column, 0);
}

void put_text(pc::Machine& pc, const char* text) {
    pc::dos::write(pc, pc::dos::STDOUT_HANDLE, std::string_view(text, std::strlen(text)));
}

void put_spaces(pc::Machine& pc, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        put_text(pc, " ");
    }
}

void put_highlighted(pc::Machine& pc, const char* text, uint16_t attribute) {
    uint16_t row = 0;
    uint16_t column = 0;
    // The starting position is read once, and every later column is counted from it.
    scr_get_cursor(pc, row, column, 0);
    const auto length = static_cast<uint16_t>(std::strlen(text));
    for (uint16_t i = 0; i < length; ++i) {
        // The BIOS call that writes a character with an attribute leaves the cursor in place, so
        // it is moved for each one. The column is not wrapped, so the text has to fit on the row.
        move_cursor(pc, row, static_cast<uint16_t>(column + i));
        scr_write_char_attr(pc, static_cast<uint8_t>(text[i]), attribute, 1, 0);
    }
    // Leaves the cursor just past the text, where the next piece of a line continues.
    move_cursor(pc, row, static_cast<uint16_t>(column + length));
}

void press_any_key(pc::Machine& pc) {
    put_text(pc, "Press any key to continue. ");
    // The key is taken from the keyboard buffer and dropped, so it does not reach the next prompt.
    get_key(pc);
}

void clear_window(pc::Machine& pc, uint16_t top, uint16_t height, uint16_t left, uint16_t width) {
    // The BIOS wants the last row and column inside the window, hence the - 1: top 5 and height 3
    // clear rows 5 to 7. Height and width must be at least 1.
    scr_scroll_up(pc, top, left, static_cast<uint16_t>(top + height - 1),
                  static_cast<uint16_t>(left + width - 1), 0, ATTR_NORMAL);
}

void clear_message_area(pc::Machine& pc) {
    clear_window(pc, MESSAGE_ROW, MESSAGE_AREA_ROWS, TEXT_COLUMN, AREA_COLUMNS);
}

void clear_dialog_area(pc::Machine& pc) {
    clear_window(pc, DIALOG_ROW, DIALOG_AREA_ROWS, TEXT_COLUMN, AREA_COLUMNS);
}

void put_lines(pc::Machine& pc, std::span<const TextLine> lines, uint16_t column) {
    for (const auto& line : lines) {
        move_cursor(pc, line.row, column);
        for (const auto& piece : line.pieces) {
            // A null text ends the line, so a line can use fewer pieces than it has room for;
            // pieces after it are not drawn.
            if (piece.text == nullptr) {
                break;
            }
            if (piece.emphasis == Emphasis::highlighted) {
                put_highlighted(pc, piece.text, ATTR_HIGHLIGHT);
            } else {
                put_text(pc, piece.text);
            }
        }
    }
}

int16_t draw_frame(pc::Machine& pc, pc::FrameStyle style, int16_t width, int16_t height,
                   int16_t row, int16_t column) {
    // The frame routine takes the position before the size, the reverse of this function's own
    // order. The result is 0 whatever is drawn.
    pc::draw_text_frame(pc, style, pc::FrameOutput::bios_character, row, column, width, height);
    return 0;
}

} // namespace sprite_cutter
