// The converter's small screen primitives: the display mode switch, text frames of box
// characters, colour swatches straight in mode-16 video memory, text at a cell and the key
// wait. Everything else on the screen is built from these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/converter.h"
#include "pc/text_frame.h"

namespace converter {

// Sets the display mode through the BIOS (screen cleared, cursor at row 0, column 0) and
// picture_height to the picture's lines in it: 200 in modes 13 and 14, 350 in mode 16; any
// other mode leaves picture_height as it was.
void set_display_mode(Converter& app, int16_t mode);

// Draws a frame of width x height cells in the style whose top-left cell is the cursor
// (pc::draw_text_frame); each character goes out through DOS direct console output with the
// cursor placed on its cell. A blank frame erases one of the same size.
void frame_at_cursor(pc::Machine& pc, pc::FrameStyle style, int16_t width, int16_t height);

// Fills 40 pixels across (from 8 * (x / 8)) and 10 lines down from y with colour & 0Fh,
// whatever was there before, writing mode-16 video memory plane by plane through the Map
// Mask, which is left at no plane.
void draw_swatch(pc::Machine& pc, uint16_t x, uint16_t y, uint8_t colour);

// Waits until a key is waiting (DOS input status), then reads one byte of it without echo
// (DOS 08h, so Ctrl-C ends the program) and discards it.
void wait_for_key(pc::Machine& pc);

// Places the cursor at the cell (BIOS 02h, page 0).
void move_cursor(pc::Machine& pc, uint16_t row, uint16_t column);
// Writes text through the standard output at the cell.
void put_text_at(pc::Machine& pc, uint16_t row, uint16_t column, std::string_view text);
// Writes count blanks through the standard output at the cell.
void put_blanks_at(pc::Machine& pc, uint16_t row, uint16_t column, std::size_t count);

} // namespace converter
