// The display modules of modes 17 (640 x 480, two colours) and 19 (320 x 200, 256 colours):
// a PCX picture taken as exactly one screen of the mode is decoded into a window of memory,
// which is then copied to a place on the screen; mode 19 first loads its 256 colours from the
// picture's palette file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/twin_screens.h"
#include "pc/machine.h"

namespace sprite_cutter {

// The eleven values of a `display_request`, 0 where a request names none. Of the first nine only
// the low 8 bits count, as unsigned numbers. A column is 8 pixels wide; a row is a band of 16 scan
// lines in mode 17 (80 columns x 30 rows) and of 8 in mode 19 (40 columns x 25 rows).
struct DisplayRequest {
    uint16_t command = 0;    // a command letter; it changes nothing
    uint16_t xor_flag = 0;   // 1: the window is exclusive-ored into video memory; else it replaces
    uint16_t line_delay = 0; // mode 17: an idle wait after each line drawn, 0 for none
    uint16_t first_column = 0; // the window, in picture columns and rows counted from 0
    uint16_t last_column = 0;
    uint16_t first_row = 0;
    uint16_t last_row = 0;
    uint16_t screen_column = 0; // where the window's top-left corner goes on the screen
    uint16_t screen_row = 0;
    const char* name = nullptr;  // the zero-terminated DOS name of the picture file
    uint16_t buffer_segment = 0; // 0: the module takes `window_buffer` from DOS; else the caller's
};

constexpr uint16_t DISPLAY_COMMAND = 'D';

// The error letters in the low byte of a module's result.
constexpr uint8_t DISPLAY_NO_ERROR = 0;
constexpr uint8_t DISPLAY_ERROR_MEMORY = 'M'; // no `window_buffer`: nothing drawn
constexpr uint8_t DISPLAY_ERROR_OPEN = 'O';   // the picture file could not be opened
constexpr uint8_t DISPLAY_ERROR_READ = 'R';   // the header or a piece of the data was not read
constexpr uint8_t DISPLAY_ERROR_CLOSE = 'C';  // DOS refused to close the picture file

// `palette_status`, the high byte of mode 19's result.
constexpr uint8_t PALETTE_LOADED = 0;
constexpr uint8_t PALETTE_NOT_LOADED = 1;

// The name with its terminating zero must fit this many bytes.
constexpr std::size_t DISPLAY_NAME_AREA_SIZE = formats::TWIN_NAME_AREA_SIZE;

// Draws the picture named in the request on the screen, which must be in mode 17. The window
// is first clipped to the screen at its screen position; the file is decoded as one stream of
// 480 lines of 80 bytes (runs carry on from line to line), the window's part kept in
// `window_buffer`, and that drawn at the screen position. Reading stops once the window's
// last line (without a buffer, the picture's last) is complete, or at a line that has taken
// all the code a line may (twice its bytes and 1 KB of counts of 0) without being complete:
// what lies after is never read, and cannot make the result "R". Its own `window_buffer`
// (window rows x columns paragraphs of DOS memory) is cleared to 0 first and given back before
// the return; a caller's block, which must hold as much, is filled and kept, and is counted as
// missing when it is smaller. A name that begins with a digit reads no file: the buffer is
// drawn as it is, or without one the whole screen is filled with 00h ("0") or FFh ("1" to
// "9"). A name of 80 bytes or more reads nothing ("O").
// Returns the error letter: 0, "M", "O", "R" or "C"; on each failure but "M" nothing is drawn.
uint16_t display_picture_17(pc::Machine& pc, const DisplayRequest& request);

// As display_picture_17 for mode 19: 200 lines of 320 bytes, 8 bytes a column, a buffer of
// 4 x rows x columns paragraphs, line_delay ignored, and the fill with a digit name takes the
// colour number formed by the digits among the name's first three characters. Before anything
// else it loads the 256 colour registers from the palette file: the name up to its first "."
// (or the whole name when it has none) followed by "p13", whose first 768 bytes are 6-bit red,
// green and blue for each colour from 0. Returns the error letter in the low byte and
// `palette_status` in the high byte: 1 when that file is missing, short or unreadable and the
// colours are left as they were.
uint16_t display_picture_19(pc::Machine& pc, const DisplayRequest& request);

} // namespace sprite_cutter
