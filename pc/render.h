// The display as the monitor shows it: an indexed picture with one index per display pixel
// (text modes 640 x 400 from 8 x 16 cells), the colours behind the indices, and the pixel
// aspect the mode has on a 4:3 screen.
#pragma once

#include "pc/default_colours.h"
#include "pc/frame.h"

namespace pc {

class Machine;

enum class CursorShown { no, yes };

// The whole display as it is now. With the cursor shown, text modes draw it as the two
// bottom lines of its cell in the cell's foreground colour.
Frame render_frame(const Machine& pc, CursorShown cursor = CursorShown::no);

} // namespace pc
