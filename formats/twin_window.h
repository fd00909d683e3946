// The window of a picture that the displays of modes 17 and 19 draw: the part a request asks
// for, in columns of 8 pixels and rows, brought within the picture and, at its screen
// position, within the screen; and its size in lines and bytes.
#pragma once

#include <cstdint>

#include "formats/twin_screens.h"

namespace formats {

// Columns and rows counted from 0, as the request gives them (their low 8 bits).
struct TwinPlacement {
    uint8_t first_column;
    uint8_t last_column;
    uint8_t first_row;
    uint8_t last_row;
    uint8_t screen_column; // where the window's top-left corner goes on the screen
    uint8_t screen_row;

    bool operator==(const TwinPlacement&) const = default;
};

// An impossible first column or row becomes 0, an impossible last the screen's last, a last
// before first becomes first and an impossible screen position 0; then the last column and
// row are taken back one at a time until the window fits at its screen position. A window one
// column wide always fits, so this ends.
TwinPlacement clip_twin_placement(const TwinScreen& screen, TwinPlacement placement);

// The size of a clipped window.
struct TwinWindow {
    uint16_t columns = 0;
    uint16_t rows = 0;
    uint16_t lines = 0;      // scan lines: rows of row_height
    uint16_t first_line = 0; // the picture's lines the window holds, first to last
    uint16_t last_line = 0;
    uint16_t line_bytes = 0; // one window line

    bool operator==(const TwinWindow&) const = default;
};

TwinWindow twin_window(const TwinScreen& screen, const TwinPlacement& placement);

} // namespace formats
