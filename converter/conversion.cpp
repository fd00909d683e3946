// Turning a CGA picture into an EGA picture: the file read in one block, a packed picture
// unpacked, the interleaved banks put in order, each line's pixels set bit by bit into four
// plane lines, and each plane line copied into its bit plane through the Map Mask.
#include "converter/conversion.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "converter/screen_primitives.h"

namespace converter {

namespace {

constexpr int PLANE_COUNT = 4;
constexpr int CGA_COLOURS = 4;
constexpr std::size_t CGA_PIXELS = 320;
constexpr std::size_t CGA_HALF_LINES = CGA_LINES / 2;
constexpr std::size_t PLANE_LINE_SIZE = 320;
constexpr uint8_t PACK_ZEROS = 255; // the count of a pair that stands for a run of zeros
constexpr uint8_t NO_PLANE = 0x00;

// The plane byte of CGA colour v in plane p: FFh where the colour's EGA colour sets the plane.
using ColourPlanes = std::array<std::array<uint8_t, PLANE_COUNT>, CGA_COLOURS>;
// Four plane lines of w bytes each, plane p from p * w, the leftmost pixel in bit 7.
using PlaneLine = std::array<uint8_t, PLANE_LINE_SIZE>;

// How the output mode lays the picture out.
struct Layout {
    uint16_t plane_line_bytes; // w: 40 in mode 13, 80 otherwise
    bool doubled_across;       // two pixels across for each CGA pixel
    bool mode_16_lines;        // three of every four lines twice
};

Layout layout_of(int16_t mode) {
    if (mode == MODE_13) {
        return {40, false, false};
    }
    return {80, true, mode == MODE_16};
}

ColourPlanes colour_planes(const std::array<uint8_t, COLOUR_MAP_SIZE>& colour_map) {
    ColourPlanes planes{};
    for (int v = 0; v < CGA_COLOURS; ++v) {
        for (int p = 0; p < PLANE_COUNT; ++p) {
            planes[v][p] = (colour_map[v] >> p & 1) != 0 ? 0xFF : 0x00;
        }
    }
    return planes;
}

// The first 17,000 bytes of the file into file_buffer (a shorter file fills its beginning);
// false, with file_buffer untouched, when the file cannot be opened or read.
bool read_input_file(Converter& app) {
    if (!name_is_set(app.input_name)) {
        return false;
    }
    std::FILE* stream = pc::open_stream(app.input_name.data(), "rb");
    if (stream == nullptr) {
        return false;
    }
    PictureBuffer block{};
    const std::size_t got = std::fread(block.data(), 1, block.size(), stream);
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) {
        return false;
    }
    std::copy_n(block.begin(), got, app.file_buffer.begin());
    return true;
}

// The screen memory image into picture_buffer, unpacked or after a dump's header.
void take_screen_image(Converter& app) {
    if (app.file_buffer[0] == 'p' && app.file_buffer[1] == 'q') {
        unpack_picture(app.file_buffer, app.picture_buffer);
        return;
    }
    std::copy(app.file_buffer.begin() + DUMP_HEADER_BYTES, app.file_buffer.end(),
              app.picture_buffer.begin());
}

// The banks' lines one after the other in picture_buffer (bytes 0 to 15,999), through a copy
// of the image in file_buffer.
void put_lines_in_order(Converter& app) {
    app.file_buffer = app.picture_buffer;
    for (std::size_t n = 0; n < CGA_HALF_LINES; ++n) {
        const auto even = app.file_buffer.begin() + CGA_LINE_BYTES * n;
        const auto odd = app.file_buffer.begin() + CGA_BANK_OFFSET + CGA_LINE_BYTES * n;
        const auto to = app.picture_buffer.begin() + 2 * CGA_LINE_BYTES * n;
        std::copy_n(even, CGA_LINE_BYTES, to);
        std::copy_n(odd, CGA_LINE_BYTES, to + CGA_LINE_BYTES);
    }
}

// Sets the pixel at bit b of byte l of each plane line to colour v.
void put_pixel(PlaneLine& line, const ColourPlanes& planes, uint16_t w, int v, std::size_t l,
               int b) {
    for (int p = 0; p < PLANE_COUNT; ++p) {
        line[p * w + l] |= static_cast<uint8_t>((1 << b) & planes[v][p]);
    }
}

// One CGA line of 80 bytes into the four plane lines.
void build_plane_line(std::span<const uint8_t> cga_line, const ColourPlanes& planes,
                      const Layout& layout, PlaneLine& line) {
    line.fill(0);
    std::size_t l = 0;
    int b = 7;
    for (std::size_t x = 0; x < CGA_PIXELS; ++x) {
        const int s = 3 - static_cast<int>(x % 4); // the pixel's place within its byte
        const int v = cga_line[x / 4] >> (2 * s) & 3;
        for (int copies = layout.doubled_across ? 2 : 1; copies > 0; --copies) {
            put_pixel(line, planes, layout.plane_line_bytes, v, l, b);
            if (--b < 0) {
                b = 7;
                ++l;
            }
        }
    }
}

// Copies each plane line into its bit plane at the video offset, one plane enabled at a time.
void write_plane_line(pc::Machine& pc, const PlaneLine& line, uint16_t w, uint16_t offset) {
    pc.video.port_out(pc::SEQ_INDEX_PORT, pc::SEQ_MAP_MASK);
    for (int p = 0; p < PLANE_COUNT; ++p) {
        pc.video.port_out(pc::SEQ_DATA_PORT, static_cast<uint8_t>(1 << p));
        pc.video.cpu_write_block(offset, std::span(line).subspan(p * w, w));
    }
    pc.video.port_out(pc::SEQ_DATA_PORT, NO_PLANE);
}

// The 200 ordered lines into video memory; in mode 16 every line whose number (from 1) is
// not a multiple of 4 is written twice.
void draw_picture(Converter& app, const ColourPlanes& planes, const Layout& layout) {
    PlaneLine line{};
    uint16_t offset = 0;
    for (std::size_t i = 1; i <= CGA_LINES; ++i) {
        const auto cga_line =
            std::span(app.picture_buffer).subspan((i - 1) * CGA_LINE_BYTES, CGA_LINE_BYTES);
        build_plane_line(cga_line, planes, layout, line);
        const int copies = layout.mode_16_lines && i % 4 != 0 ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            write_plane_line(app.pc, line, layout.plane_line_bytes, offset);
            offset = static_cast<uint16_t>(offset + layout.plane_line_bytes);
        }
    }
}

} // namespace

bool convert_picture(Converter& app) {
    if (!read_input_file(app)) {
        return false;
    }
    take_screen_image(app);
    const ColourPlanes planes = colour_planes(app.colour_map);
    set_display_mode(app, app.output_mode);
    put_lines_in_order(app);
    draw_picture(app, planes, layout_of(app.output_mode));
    return true;
}

void unpack_picture(std::span<const uint8_t, PICTURE_BUFFER_SIZE> source,
                    std::span<uint8_t, PICTURE_BUFFER_SIZE> destination) {
    std::size_t out = 0;
    for (std::size_t offset = 2; offset <= LAST_PAIR_OFFSET && source[offset] != 0; offset += 2) {
        const uint8_t count = source[offset];
        const uint8_t value = source[offset + 1];
        const bool zeros = count == PACK_ZEROS;
        const std::size_t length =
            std::min<std::size_t>(zeros ? value : count, destination.size() - out);
        std::fill_n(destination.begin() + out, length, zeros ? uint8_t{0} : value);
        out += length;
    }
}

} // namespace converter
