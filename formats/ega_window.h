// The window of a 16-colour picture that the planar display of modes 13, 14 and 16 draws,
// worked out from the picture's header in the display's own 16-bit arithmetic: the header,
// not the display mode, decides the layout, so a header with a wrong h_res or v_res shows
// its picture as wrongly as the display does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/result.h"
#include "pcx/pcx_header.h"

namespace formats {

constexpr std::size_t EGA_LINE_BUFFER_SIZE = 320; // one scan line of four planes of 80 bytes
constexpr int EGA_MAX_PLANES = 4;
constexpr uint16_t EGA_SCREEN_ROWS = 25;    // v_res / 25 is the number of lines in one row
constexpr uint16_t EGA_PIXELS_PER_BYTE = 8; // h_res / 8 is the bytes of one video memory line
// The most lines a window has: 25 rows of the most lines a row may have.
constexpr std::size_t EGA_MOST_WINDOW_LINES = EGA_SCREEN_ROWS * UINT8_MAX;

// Which part of the picture is drawn and where. Columns count bytes of one plane's line
// (8 pixels each), rows count bands of lines_per_row scan lines; both start at 1.
struct EgaDisplayWindow {
    uint8_t first_column;
    uint8_t last_column;
    uint8_t first_row;
    uint8_t last_row;
    uint8_t screen_column;
    uint8_t screen_row;
};

// The whole picture, up to 80 bytes wide and 25 rows high, from the top-left corner.
constexpr EgaDisplayWindow EGA_DISPLAY_WINDOW{1, 80, 1, 25, 1, 1};
static_assert(EGA_DISPLAY_WINDOW.last_column >= EGA_DISPLAY_WINDOW.first_column &&
              EGA_DISPLAY_WINDOW.last_row >= EGA_DISPLAY_WINDOW.first_row);

// Plane k's part of a scan line of at most 320 bytes and 4 planes starts at k * bytes_per_line,
// at most byte 240, so a copy of up to 80 bytes from it stays inside the line buffer even when
// the header names a picture wider than its bytes_per_line.
static_assert(EGA_DISPLAY_WINDOW.last_column <= EGA_LINE_BUFFER_SIZE / EGA_MAX_PLANES);

// What the display draws of a header it accepts.
struct EgaWindow {
    int16_t plane_count = 0;        // 1 to 4
    uint16_t bytes_per_line = 0;    // of one plane
    uint16_t scan_line_bytes = 0;   // plane_count * bytes_per_line, at most 320
    uint8_t lines_per_row = 0;      // v_res / 25
    uint16_t screen_line_bytes = 0; // h_res / 8: how far apart the lines lie in video memory
    uint16_t lines_above = 0;       // decoded and not drawn, above the window's first row
    uint16_t window_lines = 0;      // lines decoded and drawn
    uint16_t window_columns = 0;    // bytes of each plane line drawn
    uint16_t first_destination = 0; // the video memory offset of the first line drawn
};

// The window of the picture with this header, or why the display draws nothing of it: a
// plane count other than 1 to 4, a scan line longer than 320 bytes, a v_res of 6400 or more
// (a row of more than 255 lines), no line to draw or a picture narrower than 8 pixels.
common::Result<EgaWindow, std::string> work_out_ega_window(const pcx::PcxHeader& header);

// Where plane k's bytes for the window start in a decoded scan line.
constexpr std::size_t plane_start(const EgaWindow& window, int k) {
    return std::size_t(k) * window.bytes_per_line + EGA_DISPLAY_WINDOW.first_column - 1;
}

// The bit plane that plane k of the picture goes to: 4 - plane_count + k, so plane 0 of a
// four-plane picture goes to bit plane 0 and a one-plane picture to bit plane 3.
constexpr int bit_plane(const EgaWindow& window, int k) {
    return EGA_MAX_PLANES - window.plane_count + k;
}

} // namespace formats
