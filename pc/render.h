// The display as the monitor shows it: an indexed picture with one index per display pixel
// (text modes 640 x 400 from 8 x 16 cells), the colours behind the indices, and the pixel
// aspect the mode has on a 4:3 screen.
#pragma once

#include "pc/frame.h"

namespace pc {

class Machine;

enum class CursorShown { no, yes };

// The whole display as it is now. With the cursor shown, text modes draw it as the two
// bottom lines of its cell in the cell's foreground colour.
Frame render_frame(const Machine& pc, CursorShown cursor = CursorShown::no);

// A 6-bit DAC value as an 8-bit colour level.
constexpr uint8_t dac_to_8bit(uint8_t v) {
    return static_cast<uint8_t>(((v & 0x3F) << 2) | ((v & 0x3F) >> 4));
}

} // namespace pc
