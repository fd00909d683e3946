// A CGA picture as the converter shows it: the 320 x 200 four-colour picture, a screen dump or
// the packed form, drawn in mode 13, 14 or 16 with the converter's default colour map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "artport/picture.h"
#include "artport/views/display_modes.h"

namespace artport {

struct CgaDrawing {
    IndexedPicture screen;          // the mode's screen, the 16 EGA colours
    bool packed = false;            // the file begins with "p", "q"
    bool overflow = false;          // packed data that unpacks to more than the picture holds
    std::size_t unpacked_bytes = 0; // the bytes of screen image the file gives
};

// Draws the picture in the file's first bytes (at most formats::CGA_READ_BYTES are used) as
// the converter's first conversion of a run draws it: in mode 13 pixel for pixel, in mode 14
// two pixels across for each, in mode 16 also with three of every four lines twice. What the
// file does not give is black.
CgaDrawing draw_cga(const DisplayMode& mode, std::span<const uint8_t> file);

} // namespace artport
