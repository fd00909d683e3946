// The sprite cutter's text screen layer: thin wrappers over the BIOS video and keyboard
// services, text written through the standard output stream, words in a colour attribute,
// blank windows and frames of box characters.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pc/machine.h"
#include "pc/text_frame.h"

namespace sprite_cutter {

// Text attributes: background in the high four bits, foreground in the low four.
constexpr uint8_t ATTR_NORMAL = 0x1F;    // bright white on blue
constexpr uint8_t ATTR_HIGHLIGHT = 0x1A; // bright green on blue
constexpr uint8_t ATTR_SELECTED = 0x5F;  // bright white on magenta

// The shell's places on the screen: the message area is rows 12 and 13, the dialog area rows
// 16 to 23, each 77 columns wide from TEXT_COLUMN, where their texts begin.
constexpr uint16_t MESSAGE_ROW = 12; // a message, or the file name editor's "Filename: " field
constexpr uint16_t PROMPT_ROW = 13;  // "Press any key to continue. ", or the editor's key help
constexpr uint16_t MESSAGE_AREA_ROWS = 2;
constexpr uint16_t DIALOG_ROW = 16; // the dialog's title, its first row
constexpr uint16_t DIALOG_AREA_ROWS = 8;
constexpr uint16_t TEXT_COLUMN = 2;
constexpr uint16_t AREA_COLUMNS = 77;

// Key codes of get_key: the character code, or the scan code times 256 for an extended key.
constexpr uint16_t KEY_ENTER = 0x000D;
constexpr uint16_t KEY_ESC = 0x001B;
constexpr uint16_t KEY_F1 = 0x3B00;
constexpr uint16_t KEY_F2 = 0x3C00;
constexpr uint16_t KEY_F3 = 0x3D00;
constexpr uint16_t KEY_F4 = 0x3E00;
constexpr uint16_t KEY_F5 = 0x3F00;
constexpr uint16_t KEY_F6 = 0x4000;
constexpr uint16_t KEY_F7 = 0x4100;
constexpr uint16_t KEY_F10 = 0x4400;
constexpr uint16_t KEY_HOME = 0x4700;
constexpr uint16_t KEY_UP = 0x4800;
constexpr uint16_t KEY_PGUP = 0x4900;
constexpr uint16_t KEY_LEFT = 0x4B00;
constexpr uint16_t KEY_RIGHT = 0x4D00;
constexpr uint16_t KEY_END = 0x4F00;
constexpr uint16_t KEY_DOWN = 0x5000;
constexpr uint16_t KEY_PGDN = 0x5100;

// BIOS wrappers: each issues one service with these inputs. Rows and columns are text cells.
void scr_set_mode(pc::Machine& pc, uint16_t mode);
void scr_set_cursor(pc::Machine& pc, uint16_t row, uint16_t column, uint16_t page);
void scr_get_cursor(pc::Machine& pc, uint16_t& row_out, uint16_t& column_out, uint16_t page);
void scr_scroll_up(pc::Machine& pc, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right,
                   uint16_t lines, uint16_t attribute);
void scr_clear(pc::Machine& pc, uint16_t attribute);
void scr_write_char_attr(pc::Machine& pc, uint8_t character, uint16_t attribute, uint16_t count,
                         uint16_t page);
void scr_write_char(pc::Machine& pc, uint8_t character, uint16_t count, uint16_t page);
// The pixel services take pixels: x counts across from the left, y down from the top.
void scr_write_pixel(pc::Machine& pc, uint16_t page, uint16_t x, uint16_t y, uint16_t colour);
uint16_t scr_read_pixel(pc::Machine& pc, uint16_t page, uint16_t x, uint16_t y);
void scr_teletype(pc::Machine& pc, uint8_t character);
// Waits for a key: its character code, or its scan code times 256 for an extended key.
uint16_t get_key(pc::Machine& pc);

// Text and window operations.
void move_cursor(pc::Machine& pc, uint16_t row, uint16_t column);
// Writes the text at the cursor through the standard output stream (the cells keep their
// attributes).
void put_text(pc::Machine& pc, const char* text);
void put_spaces(pc::Machine& pc, uint16_t count);
// Writes the text at the cursor in the attribute and leaves the cursor just behind it.
void put_highlighted(pc::Machine& pc, const char* text, uint16_t attribute);
// "Press any key to continue. " at the cursor, then a key, which is discarded.
void press_any_key(pc::Machine& pc);
void clear_window(pc::Machine& pc, uint16_t top, uint16_t height, uint16_t left, uint16_t width);
void clear_message_area(pc::Machine& pc);
void clear_dialog_area(pc::Machine& pc);
// A line of a screen: up to five pieces written one after the other, the highlighted ones with
// put_highlighted in ATTR_HIGHLIGHT and the others with put_text.
enum class Emphasis : uint8_t { plain, highlighted };
struct TextPiece {
    const char* text = nullptr;
    Emphasis emphasis = Emphasis::plain;
};
struct TextLine {
    uint16_t row;
    std::array<TextPiece, 5> pieces;
};
// Writes each line from its row, column column.
void put_lines(pc::Machine& pc, std::span<const TextLine> lines, uint16_t column);
// A frame of width x height cells with its top-left cell at (row, column), or a line when
// width or height is 1 (pc::draw_text_frame). It keeps the attributes on the screen and leaves
// the cursor on the last cell drawn. Returns 0.
int16_t draw_frame(pc::Machine& pc, pc::FrameStyle style, int16_t width, int16_t height,
                   int16_t row, int16_t column);

} // namespace sprite_cutter
