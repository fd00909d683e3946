// A CGA picture as the converter shows it: the 320 x 200 four-colour picture, a screen dump or
// the packed form, drawn in mode 13, 14 or 16 with the converter's default colour map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "artport/display_modes.h"
#include "artport/picture.h"

namespace artport {

constexpr std::size_t CGA_READ_BYTES = 17000; // what the converter reads of a picture
constexpr std::size_t CGA_DUMP_BYTES = 16391; // a 7-byte header and two banks of 8192 bytes

struct CgaDrawing {
    IndexedPicture screen;          // the mode's screen, the 16 EGA colours
    bool packed = false;            // the file begins with "p", "q"
    bool overflow = false;          // packed data that unpacks to more than the picture holds
    std::size_t unpacked_bytes = 0; // the bytes of screen image the file gives
};

// The converter's default colour map: CGA colours 0 to 3 as EGA colours 0, 3, 5, 15.
constexpr uint8_t CGA_DEFAULT_COLOURS[4] = {0, 3, 5, 15};

// Draws the picture in the file's first bytes (at most CGA_READ_BYTES are used) in mode 13
// pixel for pixel, in mode 14 two pixels across for each, in mode 16 also with three of every
// four lines twice. What the file does not give is black.
CgaDrawing draw_cga(const DisplayMode& mode, std::span<const uint8_t> file);

} // namespace artport
