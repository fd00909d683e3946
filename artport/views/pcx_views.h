// A PCX picture as the sprite cutter shows it: the screen its display draws in each mode, and
// the mode a header names. What is drawn follows the displays exactly, the pictures they draw
// wrongly included, so that what artport shows is what the sprite cutter will.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "artport/picture.h"
#include "artport/readers/read_limits.h"
#include "artport/views/display_modes.h"
#include "common/result.h"
#include "formats/ega_window.h"
#include "pcx/line_code_allowance.h"
#include "pcx/pcx_header.h"

namespace artport {

// How far a display got with a picture's data.
struct LinesDrawn {
    int wanted = 0;   // the lines the display decodes for its window
    int complete = 0; // the lines the data held whole
};

struct PictureDrawing {
    IndexedPicture screen; // the mode's whole screen; the palette is the caller's to set
    common::Result<LinesDrawn, std::string> lines; // or why the display draws nothing
};

// Modes 13, 14, 16: the picture laid out by its header (lines h_res / 8 bytes apart, up to 25
// bands of v_res / 25 lines and 80 bytes of each plane line), each scan line decoded on its
// own, a run past its end dropped; a line the data does not complete ends the drawing. Needs
// the file's first bytes, header included (at least 128).
PictureDrawing draw_ega(const DisplayMode& mode, std::span<const uint8_t> file);

// Modes 17 and 19: the data taken as exactly one screen (480 lines of 80 bytes, or 200 of
// 320), decoded as one stream read 80 bytes at a time, runs going on into the next line; what
// the data does not reach is black. The header is not looked at. A name of 80 characters or
// more, or one that begins with a digit, reads no file and the screen stays black.
PictureDrawing draw_twin(const DisplayMode& mode, const std::string& name,
                         std::span<const uint8_t> file);

// The mode a picture is meant for: the one whose screen is h_res x v_res (320 x 200 is mode 19
// for a picture of one 8-bit plane, mode 13 otherwise); else the one whose screen is the
// picture's size; else the one whose kind of picture it is (8 bits: 19, one plane: 17,
// otherwise 16).
DisplayMode intended_mode(const pcx::PcxHeader& header);

} // namespace artport
