// The 16-colour display of modes 13, 14 and 16, over four bit planes of 64 KB: the header's
// window worked out as the display does (formats/ega_window.h), each scan line read as the
// display reads it (formats/scan_line_reader.h) into a line buffer that first held the header,
// and copied plane by plane into arrays that stand for video memory.
#include <algorithm>
#include <array>
#include <vector>

#include "artport/views/pcx_views.h"
#include "formats/ega_window.h"
#include "formats/scan_line_reader.h"

namespace artport {

namespace {

constexpr std::size_t PLANE_BYTES = 65536;    // offsets wrap at 64 KB
constexpr std::size_t READ_BLOCK = 4032 * 16; // the read-ahead block DOS gives the display

using Planes = std::array<std::vector<uint8_t>, formats::EGA_MAX_PLANES>;
using LineBuffer = std::array<uint8_t, formats::EGA_LINE_BUFFER_SIZE>;

void draw_line(const formats::EgaWindow& window, const LineBuffer& line, uint16_t destination,
               Planes& planes) {
    for (int k = 0; k < window.plane_count; ++k) {
        auto& plane = planes[static_cast<std::size_t>(formats::bit_plane(window, k))];
        const std::size_t start = formats::plane_start(window, k);
        for (std::size_t i = 0; i < window.window_columns; ++i) {
            plane[(destination + i) % PLANE_BYTES] = line[start + i];
        }
    }
}

// Reads the lines above the window, then draws the window's lines until one is not complete.
// The line buffer first holds the header, as the display's does: a picture of lines 0 bytes
// long draws the header's bytes on every line.
LinesDrawn draw_window(const formats::EgaWindow& window, std::span<const uint8_t> file,
                       Planes& planes) {
    formats::BytesInBlocks blocks(file.subspan(pcx::HEADER_SIZE), READ_BLOCK);
    formats::ScanLineReader reader(blocks);
    LineBuffer line{};
    std::copy_n(file.begin(), pcx::HEADER_SIZE, line.begin());
    const auto scan_line = std::span(line).first(window.scan_line_bytes);
    LinesDrawn lines{window.window_lines, 0};
    for (uint16_t skipped = 0; skipped < window.lines_above; ++skipped) {
        if (!reader.read_line(scan_line)) {
            return lines;
        }
    }
    uint16_t destination = window.first_destination;
    while (lines.complete < lines.wanted && reader.read_line(scan_line)) {
        draw_line(window, line, destination, planes);
        destination = static_cast<uint16_t>(destination + window.screen_line_bytes);
        ++lines.complete;
    }
    return lines;
}

// Each pixel of the mode's screen from the planes, lines width / 8 bytes apart.
IndexedPicture screen_of(const DisplayMode& mode, const Planes& planes) {
    IndexedPicture screen{mode.width, mode.height, {}, {}, mode.aspect_x, mode.aspect_y};
    screen.pixels.resize(static_cast<std::size_t>(mode.width) * mode.height);
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        uint8_t colour = 0;
        for (std::size_t k = 0; k < formats::EGA_MAX_PLANES; ++k) {
            colour = static_cast<uint8_t>(colour | ((planes[k][i / 8] >> (7 - i % 8)) & 1) << k);
        }
        screen.pixels[i] = colour;
    }
    return screen;
}

} // namespace

PictureDrawing draw_ega(const DisplayMode& mode, std::span<const uint8_t> file) {
    Planes planes;
    planes.fill(std::vector<uint8_t>(PLANE_BYTES, 0));
    const auto window =
        formats::work_out_ega_window(pcx::parse_header(file.first<pcx::HEADER_SIZE>()));
    auto lines =
        window ? common::Result<LinesDrawn, std::string>(draw_window(window.value(), file, planes))
               : common::fail(window.error());
    return {screen_of(mode, planes), std::move(lines)};
}

} // namespace artport
