// A sheet's size is checked against the bound in 64 bits before it becomes an int.
#include "artport/views/sprite_sheet.h"

#include <algorithm>
#include <cstdint>

namespace artport {

namespace {

// How many cells, `gap` apart, fit wholly in `length` pixels.
int cells_along(int length, int side, int gap) {
    return static_cast<int>((int64_t{length} + gap) / (int64_t{side} + gap));
}

} // namespace

common::Result<SheetLayout, std::string> sheet_of(int count, int side, int gap, int columns) {
    const int across = std::min(count, columns == 0 ? DEFAULT_SHEET_COLUMNS : columns);
    const int down = count / across + (count % across == 0 ? 0 : 1);
    const int64_t width = sheet_extent(across, side, gap);
    const int64_t height = sheet_extent(down, side, gap);
    if (width > MAX_SHEET_SIDE || height > MAX_SHEET_SIDE) {
        return common::fail("the sheet would be " + std::to_string(width) + " x " +
                            std::to_string(height) + ", larger than the " +
                            std::to_string(MAX_SHEET_SIDE) + " x " +
                            std::to_string(MAX_SHEET_SIDE) + " a sheet may be");
    }
    return SheetLayout{side, gap, across, down};
}

SheetLayout cells_on(int width, int height, int side, int gap) {
    return SheetLayout{side, gap, cells_along(width, side, gap), cells_along(height, side, gap)};
}

} // namespace artport
