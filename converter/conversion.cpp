// Turning a CGA picture into an EGA picture: the file read in one block, its screen image
// taken and its banks put in line order (formats/cga_screen.h), each line turned into four plane
// lines a plane byte at a time through a table of what each CGA byte puts into each plane, and each
// plane line copied into its bit plane through the Map Mask.
#include "converter/conversion.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "converter/screen_primitives.h"
#include "files/file_access.h"
#include "formats/cga_screen.h"

namespace converter {

namespace {

constexpr int PLANE_COUNT = 4;
constexpr std::size_t CGA_BYTE_VALUES = 256;
constexpr std::size_t PLANE_LINE_SIZE = 320;
constexpr uint8_t NO_PLANE = 0x00;

// What a CGA byte puts into plane p: one bit for each of its four pixels (mode 13) or two
// (pixels doubled across), set where the pixel's EGA colour sets the plane, the leftmost
// pixel in the highest bits.
using PlaneBits = std::array<std::array<uint8_t, CGA_BYTE_VALUES>, PLANE_COUNT>;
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
        return {.plane_line_bytes = 40, .doubled_across = false, .mode_16_lines = false};
    }
    return {.plane_line_bytes = 80, .doubled_across = true, .mode_16_lines = mode == MODE_16};
}

// The bits of one CGA byte in plane p.
uint8_t plane_bits_of(uint8_t cga_byte, const std::array<uint8_t, COLOUR_MAP_SIZE>& colour_map,
                      int p, bool doubled) {
    unsigned bits = 0;
    for (int n = 0; n < formats::CGA_PIXELS_PER_BYTE; ++n) { // the leftmost pixel first
        const unsigned set = colour_map[formats::cga_pixel(cga_byte, n)] >> p & 1U;
        bits = doubled ? bits << 2 | set * 3U : bits << 1 | set;
    }
    return static_cast<uint8_t>(bits);
}

PlaneBits plane_bits(const std::array<uint8_t, COLOUR_MAP_SIZE>& colour_map, bool doubled) {
    PlaneBits bits{};
    for (int p = 0; p < PLANE_COUNT; ++p) {
        for (std::size_t b = 0; b < CGA_BYTE_VALUES; ++b) {
            bits[p][b] = plane_bits_of(static_cast<uint8_t>(b), colour_map, p, doubled);
        }
    }
    return bits;
}

// The first 17,000 bytes of the file into file_buffer (a shorter file fills its beginning);
// false, with file_buffer untouched, when the file cannot be opened or read.
bool read_input_file(Converter& app) {
    if (!name_is_set(app.input_name)) {
        return false;
    }
    std::FILE* stream = files::open_read_stream(app.input_name.data());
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

// The banks' lines one after the other in picture_buffer (bytes 0 to 15,999), through a copy
// of the image in file_buffer: the next conversion of a shorter file starts from that copy.
void put_lines_in_order(Converter& app) {
    app.file_buffer = app.picture_buffer;
    formats::order_cga_lines(app.file_buffer, app.picture_buffer);
}

// One CGA line of 80 bytes into the four plane lines, a whole plane byte at a time: one CGA
// byte makes a plane byte when its pixels are doubled across, two make one otherwise.
void build_plane_line(std::span<const uint8_t> cga_line, const PlaneBits& bits,
                      const Layout& layout, PlaneLine& line) {
    const uint16_t w = layout.plane_line_bytes;
    for (int p = 0; p < PLANE_COUNT; ++p) {
        const auto& plane_byte_of = bits[p];
        uint8_t* out = line.data() + static_cast<std::size_t>(p) * w;
        if (layout.doubled_across) {
            for (std::size_t i = 0; i < w; ++i) {
                out[i] = plane_byte_of[cga_line[i]];
            }
        } else {
            for (std::size_t i = 0; i < w; ++i) {
                out[i] = static_cast<uint8_t>(plane_byte_of[cga_line[2 * i]] << 4 |
                                              plane_byte_of[cga_line[2 * i + 1]]);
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
void draw_picture(Converter& app, const PlaneBits& bits, const Layout& layout) {
    PlaneLine line{};
    uint16_t offset = 0;
    for (std::size_t i = 1; i <= formats::CGA_LINES; ++i) {
        const auto cga_line =
            std::span(app.picture_buffer)
                .subspan((i - 1) * formats::CGA_LINE_BYTES, formats::CGA_LINE_BYTES);
        build_plane_line(cga_line, bits, layout, line);
        const int copies = formats::cga_line_copies(i, layout.mode_16_lines);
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
    formats::take_cga_image(app.file_buffer, app.picture_buffer);
    const Layout layout = layout_of(app.output_mode);
    const PlaneBits bits = plane_bits(app.colour_map, layout.doubled_across);
    set_display_mode(app, app.output_mode);
    put_lines_in_order(app);
    draw_picture(app, bits, layout);
    return true;
}

} // namespace converter
