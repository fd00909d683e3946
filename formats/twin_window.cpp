/*
 * Fits a requested window to the screen, then turns it into line and byte counts. The size
 * calculation checks nothing itself, so it needs a placement that has already been clipped.
 */
#include "formats/twin_window.h"

namespace formats {

namespace {

// Keeps one range of columns or rows within a screen of n: an impossible first becomes 0, an
// impossible last n - 1, and a last before first becomes first.
void clip_range(uint8_t& first, uint8_t& last, uint8_t n) {
    if (first > n - 1) {
        first = 0;
    }
    if (last > n - 1) {
        last = static_cast<uint8_t>(n - 1);
    }
    // Compared after first is corrected: with n 80, a request of 90 to 5 becomes 0 to 5, not a
    // single column.
    if (last < first) {
        last = first;
    }
}

} // namespace

TwinPlacement clip_twin_placement(const TwinScreen& screen, TwinPlacement p) {
    const uint8_t n = screen.columns;
    const uint8_t m = screen.rows;
    for (;;) {
        clip_range(p.first_column, p.last_column, n);
        clip_range(p.first_row, p.last_row, m);
        if (p.screen_column > n - 1) {
            p.screen_column = 0;
        }
        if (p.screen_row > m - 1) {
            p.screen_row = 0;
        }
        // With 80 columns, 10 to 79 placed at column 20 needs 90, so last drops to 69. Rows are
        // trimmed only once the columns fit.
        if (p.last_column - p.first_column + 1 + p.screen_column > n) {
            --p.last_column;
        } else if (p.last_row - p.first_row + 1 + p.screen_row > m) {
            --p.last_row;
        } else {
            return p;
        }
    }
}

TwinWindow twin_window(const TwinScreen& screen, const TwinPlacement& p) {
    TwinWindow w;
    w.columns = static_cast<uint16_t>(p.last_column - p.first_column + 1);
    w.rows = static_cast<uint16_t>(p.last_row - p.first_row + 1);
    w.lines = static_cast<uint16_t>(w.rows * screen.row_height);
    w.first_line = static_cast<uint16_t>(p.first_row * screen.row_height);
    w.last_line = static_cast<uint16_t>(p.last_row * screen.row_height + screen.row_height - 1);
    w.line_bytes = static_cast<uint16_t>(w.columns * screen.bytes_per_column);
    return w;
}

} // namespace formats
