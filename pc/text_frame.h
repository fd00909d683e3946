// Frames of box characters on the text grid, as the programs' screens draw them: one routine
// for every style and for both ways the programs put a character on the screen.
#pragma once

#include <cstdint>

namespace pc {

class Machine;

// The characters a frame is drawn in (code page 437); blank draws spaces, which erases a frame
// of the same size.
enum class FrameStyle : uint8_t { solid, single_line, double_line, blank };

// How each character of a frame goes onto its cell, the cursor placed there first.
enum class FrameOutput : uint8_t {
    // BIOS 0Ah: the character alone, the cell keeps its attribute and the cursor stays on the
    // last cell drawn.
    bios_character,
    // DOS direct console output: the character as the console writes it, the cursor moving
    // on past the last cell drawn.
    dos_console,
};

// Draws a frame of width x height cells whose top-left cell is (row, column): a vertical line
// downwards when width is 1 and height above 1, a horizontal line rightwards when height is 1
// or less, otherwise a full frame clockwise from its top-left corner: along the top, down the
// right side, back along the bottom and up the left side. Cells off the grid occur only for
// frames no screen asks for; the BIOS keeps the cursor on the grid then.
void draw_text_frame(Machine& pc, FrameStyle style, FrameOutput output, int row, int column,
                     int width, int height);

} // namespace pc
