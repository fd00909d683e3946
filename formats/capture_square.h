// The square a capture takes: where the box may put it in a mode, and its pixels in the order
// the capture reads them. The selections read the square off the machine's screen and artport
// off the screen it draws for a picture, both through read_square, so that a cut is the capture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/display_modes.h"

namespace formats {

// The furthest the box reaches: the column and row of the square's top-left pixel when the
// square touches the right and the bottom edge. Every key stops the box there, whatever its step.
constexpr int largest_box_x(const DisplayMode& mode) {
    return mode.width - mode.box_size;
}
constexpr int largest_box_y(const DisplayMode& mode) {
    return mode.height - mode.box_size;
}

// Whether the box can put the square's top-left pixel at (x, y).
constexpr bool box_reaches(const DisplayMode& mode, int x, int y) {
    return x >= 0 && y >= 0 && x <= largest_box_x(mode) && y <= largest_box_y(mode);
}

// The colour numbers of the side x side square whose top-left pixel is (x, y), as
// pixel(column, row) gives them, in reading order: the top row left to right first. colours
// holds side x side numbers.
template <class Pixel>
void read_square(int x, int y, int side, Pixel pixel, std::span<uint8_t> colours) {
    std::size_t i = 0;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            colours[i++] = static_cast<uint8_t>(pixel(x + c, y + r));
        }
    }
}

} // namespace formats
