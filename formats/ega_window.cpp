// The planar display's checks of a header and its window, step by step as the display takes
// them: first what its plane masks, line buffer and 8-bit lines_per_row can hold, then the
// lines and columns of the window.
#include "formats/ega_window.h"

#include <algorithm>

namespace formats {

namespace {

// The length of a scan line is worked out in full, since a 16-bit product could wrap round
// to a small number and let a far larger line past.
common::Result<void, std::string> check_fits(const pcx::PcxHeader& header) {
    const int planes = header.plane_count;
    if (planes < 1 || planes > EGA_MAX_PLANES) {
        return common::fail("plane_count " + std::to_string(planes) + " is not 1 to 4");
    }
    const std::size_t line = std::size_t(planes) * header.bytes_per_line;
    if (line > EGA_LINE_BUFFER_SIZE) {
        return common::fail("a scan line of " + std::to_string(line) + " bytes is longer than 320");
    }
    if (header.v_res / EGA_SCREEN_ROWS > UINT8_MAX) {
        return common::fail("v_res " + std::to_string(header.v_res) + " is 6400 or more");
    }
    return {};
}

// The window's rows of lines, or the picture's lines below the rows skipped, whichever is
// fewer (compared unsigned).
uint16_t window_lines(const pcx::PcxHeader& header, const EgaWindow& window) {
    constexpr EgaDisplayWindow w = EGA_DISPLAY_WINDOW;
    const auto rows_wanted =
        static_cast<uint16_t>((w.last_row - w.first_row + 1) * window.lines_per_row);
    const auto picture_lines = static_cast<uint16_t>(header.y_max - header.y_min + 1);
    const auto lines_available = static_cast<uint16_t>(picture_lines - window.lines_above);
    return std::min(rows_wanted, lines_available);
}

// The window's columns, or the picture's whole bytes from the first column on, whichever is
// fewer (compared unsigned).
uint16_t window_columns(const pcx::PcxHeader& header) {
    constexpr EgaDisplayWindow w = EGA_DISPLAY_WINDOW;
    const auto columns_wanted = static_cast<uint16_t>(w.last_column - w.first_column + 1);
    const auto picture_pixels = static_cast<uint16_t>(header.x_max - header.x_min + 1);
    const auto picture_bytes = static_cast<uint16_t>(picture_pixels / EGA_PIXELS_PER_BYTE);
    const auto columns_available = static_cast<uint16_t>(picture_bytes - w.first_column + 1);
    return std::min(columns_wanted, columns_available);
}

} // namespace

common::Result<EgaWindow, std::string> work_out_ega_window(const pcx::PcxHeader& header) {
    if (auto fits = check_fits(header); !fits) {
        return common::fail(fits.error());
    }
    constexpr EgaDisplayWindow w = EGA_DISPLAY_WINDOW;
    EgaWindow window;
    window.plane_count = header.plane_count; // sign-extended
    window.bytes_per_line = header.bytes_per_line;
    window.scan_line_bytes = static_cast<uint16_t>(window.plane_count * header.bytes_per_line);
    window.lines_per_row = static_cast<uint8_t>(header.v_res / EGA_SCREEN_ROWS);
    window.screen_line_bytes = static_cast<uint16_t>(header.h_res / EGA_PIXELS_PER_BYTE);
    window.lines_above = static_cast<uint16_t>((w.first_row - 1) * window.lines_per_row);
    window.first_destination =
        static_cast<uint16_t>((w.screen_column - 1) +
                              (w.screen_row - 1) * window.lines_per_row * window.screen_line_bytes);
    // Both are compared signed: a count of 8000h or more is nothing to draw.
    window.window_lines = window_lines(header, window);
    if (static_cast<int16_t>(window.window_lines) <= 0) {
        return common::fail("no line to draw (height " +
                            std::to_string(static_cast<uint16_t>(header.y_max - header.y_min + 1)) +
                            ", v_res " + std::to_string(header.v_res) + ")");
    }
    window.window_columns = window_columns(header);
    if (static_cast<int16_t>(window.window_columns) <= 0) {
        return common::fail(std::string("narrower than 8 pixels"));
    }
    return window;
}

} // namespace formats
