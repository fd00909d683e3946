// The EGA planar display: draws a 16-colour PCX picture into the four bit planes of display
// mode 13, 14 or 16, one decoded scan line at a time through the Sequencer's Map Mask.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace sprite_cutter {

// The error letters of `load_status` (its high byte); the low byte is the error code.
constexpr uint8_t LOAD_NO_ERROR = ' ';      // nothing went wrong
constexpr uint8_t LOAD_ERROR_FILE = 'F';    // open, header read or data read failed
constexpr uint8_t LOAD_ERROR_MEMORY = 'M';  // no DOS memory block for the read-ahead buffer
constexpr uint8_t LOAD_ERROR_RELEASE = 'N'; // DOS refused to take the buffer back
constexpr uint8_t LOAD_ERROR_PICTURE = 'P'; // the picture does not fit the display window
constexpr uint8_t LOAD_CODE_NONE = 0xFF;    // the code of a letter that has no DOS code
constexpr uint16_t LOAD_STATUS_OK = 0x20FF; // a space and FFh

// Draws the picture in the file `name` (a DOS name) from the top-left corner of the screen,
// up to 80 bytes of each plane line and 25 bands of v_res / 25 lines, laying its lines out
// h_res / 8 bytes apart: the picture's header, not the display mode, decides the layout.
// Needs an EGA mode set (13, 14 or 16) and the adapter as a mode set leaves it. Returns
// `load_status`: the error letter in the high byte and the code in the low byte, 20FFh when
// nothing went wrong (a file that ends early is no error: the complete lines stay drawn).
// Reading stops at the window's last line, and at a line that has taken the code a line may
// (twice its bytes and 1 KB of counts of 0, pcx/line_code_allowance.h) without being complete:
// what lies after is taken as the end of the file.
// Refuses with "P" and FFh, drawing nothing, a picture narrower than 8 pixels, 0 lines high,
// with a v_res below 25 or of 6400 and above, with a plane count other than 1 to 4 or with a
// scan line longer than 320 bytes. Takes its read-ahead block from DOS memory and gives it
// back, opens and closes the file; after a drawn line the Sequencer index selects the Map
// Mask and the Map Mask enables the plane written last.
uint16_t display_picture_ega(pc::Machine& pc, const char* name);

} // namespace sprite_cutter
