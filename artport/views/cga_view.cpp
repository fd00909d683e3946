// The converter's reading of a CGA picture (formats/cga_screen.h) from buffers that start
// empty, as at the converter's first conversion, and each pixel given its EGA colour through
// the converter's default colour map.
#include "artport/views/cga_view.h"

#include <algorithm>
#include <array>

#include "formats/cga_screen.h"

namespace artport {

namespace {

using Buffer = std::array<uint8_t, formats::CGA_READ_BYTES>;

// Each screen line's EGA colours: the CGA line's pixels mapped, each repeated across times.
void draw_line(std::span<const uint8_t> cga_line, int across, uint8_t* out) {
    for (const uint8_t byte : cga_line) {
        for (int n = 0; n < formats::CGA_PIXELS_PER_BYTE; ++n) {
            out =
                std::fill_n(out, across, formats::CGA_DEFAULT_COLOURS[formats::cga_pixel(byte, n)]);
        }
    }
}

} // namespace

CgaDrawing draw_cga(const DisplayMode& mode, std::span<const uint8_t> file) {
    Buffer source{};
    std::copy_n(file.begin(), std::min(file.size(), source.size()), source.begin());
    Buffer image{};
    CgaDrawing drawing;
    drawing.packed = formats::cga_is_packed(source);
    const std::size_t unpacked = formats::take_cga_image(source, image);
    drawing.unpacked_bytes =
        drawing.packed ? unpacked
                       : file.size() - std::min(file.size(), formats::CGA_DUMP_HEADER_BYTES);
    drawing.overflow = drawing.packed && drawing.unpacked_bytes > image.size();
    Buffer ordered{};
    formats::order_cga_lines(image, ordered);

    IndexedPicture& screen = drawing.screen;
    screen = IndexedPicture{mode.width,         mode.height,   {},
                            mode_palette(mode), mode.aspect_x, mode.aspect_y};
    screen.pixels.resize(static_cast<std::size_t>(mode.width) * mode.height);
    const int across = mode.width / formats::CGA_WIDTH;
    const bool stretched = mode.height == 350;
    uint8_t* out = screen.pixels.data();
    for (std::size_t i = 1; i <= formats::CGA_LINES; ++i) {
        const auto cga_line =
            std::span(ordered).subspan((i - 1) * formats::CGA_LINE_BYTES, formats::CGA_LINE_BYTES);
        for (int c = 0; c < formats::cga_line_copies(i, stretched); ++c) {
            draw_line(cga_line, across, out);
            out += mode.width;
        }
    }
    return drawing;
}

} // namespace artport
