// The BIOS video service (interrupt 10h) and keyboard service (interrupt 16h), as typed calls
// on the machine. Rows and columns are text cells, x and y pixels; page 0 is the only page.
#pragma once

#include <cstdint>
#include <span>

namespace pc {
class Machine;
}

namespace pc::bios {

// Bit 7 of a colour passed to the pixel and character services: exclusive-or instead of set
// (planar modes and mode 17).
constexpr uint8_t COLOUR_XOR = 0x80;

constexpr uint8_t BELL = 0x07;
constexpr uint8_t BACKSPACE = 0x08;
constexpr uint8_t LINE_FEED = 0x0A;
constexpr uint8_t CARRIAGE_RETURN = 0x0D;

// 00h: sets the mode, clears the screen, cursor to (0, 0).
void set_video_mode(Machine& pc, uint8_t mode);
// 02h and 03h.
void set_cursor(Machine& pc, uint16_t row, uint16_t column, uint8_t page = 0);
struct CursorPosition {
    uint16_t row, column;
};
CursorPosition get_cursor(const Machine& pc, uint8_t page = 0);
// 06h: scrolls the window up by lines (0 blanks it), filling with attribute (graphics: the
// colour).
void scroll_up(Machine& pc, uint8_t lines, uint8_t attribute, uint16_t top, uint16_t left,
               uint16_t bottom, uint16_t right);
// 09h: character and attribute (graphics: colour), count times from the cursor; the cursor
// does not move.
void write_char_attr(Machine& pc, uint8_t character, uint8_t attribute, uint16_t count,
                     uint8_t page = 0);
// 0Ah: the character only (text modes keep the attribute; graphics modes draw in colour).
void write_char(Machine& pc, uint8_t character, uint16_t count, uint8_t page = 0,
                uint8_t colour = 0x0F);
// 0Ch and 0Dh.
void write_pixel(Machine& pc, uint8_t page, uint16_t x, uint16_t y, uint8_t colour);
uint8_t read_pixel(const Machine& pc, uint8_t page, uint16_t x, uint16_t y);
// 0Eh: writes at the cursor and advances it; 07h rings, 08h, 0Dh and 0Ah move the cursor.
// colour is used in the graphics modes (BL).
void teletype(Machine& pc, uint8_t character, uint8_t colour = 0x0F);
// 10h/12h: sets count DAC registers from first, three bytes (red, green, blue) each; values
// are taken & 3Fh.
void set_dac_block(Machine& pc, uint16_t first, uint16_t count, std::span<const uint8_t> table);

// 16h/00h: waits for a key; scan code in the high byte, character code in the low byte.
uint16_t read_key(Machine& pc);

// Draws one character into the text grid of a graphics mode: the cell is replaced by the
// glyph in colour on colour 0, or with bit 7 of colour the glyph is exclusive-ored in.
void draw_graphics_char(Machine& pc, int row, int column, uint8_t character, uint8_t colour);

} // namespace pc::bios
