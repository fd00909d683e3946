// The converter's reading of a CGA picture: a packed picture unpacked (a pair (c, v) gives c
// bytes of v, (255, n) n zeros, a count of 0 or a pair beyond offset 16,192 ends it), a dump's
// image taken from offset 7, the two banks of interleaved lines put in order, and each pixel
// given its EGA colour.
#include "artport/cga_view.h"

#include <algorithm>
#include <array>
#include <vector>

namespace artport {

namespace {

constexpr std::size_t LINE_BYTES = 80;
constexpr int CGA_WIDTH = 320;
constexpr int CGA_LINES = 200;
constexpr std::size_t BANK_OFFSET = 8192;
constexpr std::size_t DUMP_HEADER_BYTES = 7;
constexpr std::size_t LAST_PAIR_OFFSET = 16192;
constexpr uint8_t PACK_ZEROS = 255;

using Buffer = std::array<uint8_t, CGA_READ_BYTES>;

// Returns the bytes unpacked, counting what does not fit as well.
std::size_t unpack(const Buffer& source, Buffer& image) {
    std::size_t out = 0;
    for (std::size_t at = 2; at <= LAST_PAIR_OFFSET && source[at] != 0; at += 2) {
        const bool zeros = source[at] == PACK_ZEROS;
        const std::size_t length = zeros ? source[at + 1] : source[at];
        const std::size_t kept = std::min(length, image.size() - std::min(out, image.size()));
        std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(std::min(out, image.size())), kept,
                    zeros ? uint8_t{0} : source[at + 1]);
        out += length;
    }
    return out;
}

// The colour number (0 to 3) of CGA pixel (x, y) of the screen image.
uint8_t cga_pixel(const Buffer& image, int x, int y) {
    const std::size_t line =
        (y % 2 ? BANK_OFFSET : 0) + LINE_BYTES * static_cast<std::size_t>(y / 2);
    const uint8_t byte = image[line + static_cast<std::size_t>(x / 4)];
    return static_cast<uint8_t>(byte >> (6 - 2 * (x % 4)) & 3);
}

// The CGA line each screen line of the mode shows: mode 16 writes every line whose number,
// counted from 1, is not a multiple of 4 twice.
std::vector<int> line_sources(const DisplayMode& mode) {
    std::vector<int> sources;
    for (int i = 1; i <= CGA_LINES; ++i) {
        const int copies = mode.height == 350 && i % 4 != 0 ? 2 : 1;
        sources.insert(sources.end(), static_cast<std::size_t>(copies), i - 1);
    }
    return sources;
}

} // namespace

CgaDrawing draw_cga(const DisplayMode& mode, std::span<const uint8_t> file) {
    Buffer source{};
    std::copy_n(file.begin(), std::min(file.size(), source.size()), source.begin());
    Buffer image{};
    CgaDrawing drawing;
    drawing.packed = source[0] == 'p' && source[1] == 'q';
    if (drawing.packed) {
        drawing.unpacked_bytes = unpack(source, image);
        drawing.overflow = drawing.unpacked_bytes > image.size();
    } else {
        std::copy(source.begin() + DUMP_HEADER_BYTES, source.end(), image.begin());
        drawing.unpacked_bytes =
            file.size() > DUMP_HEADER_BYTES ? file.size() - DUMP_HEADER_BYTES : 0;
    }
    IndexedPicture& screen = drawing.screen;
    screen = IndexedPicture{mode.width,         mode.height,   {},
                            mode_palette(mode), mode.aspect_x, mode.aspect_y};
    screen.pixels.resize(static_cast<std::size_t>(mode.width) * mode.height);
    const std::vector<int> sources = line_sources(mode);
    const int across = mode.width / CGA_WIDTH;
    for (int y = 0; y < mode.height; ++y) {
        for (int x = 0; x < mode.width; ++x) {
            screen.pixels[static_cast<std::size_t>(y) * mode.width + x] =
                CGA_DEFAULT_COLOURS[cga_pixel(image, x / across,
                                              sources[static_cast<std::size_t>(y)])];
        }
    }
    return drawing;
}

} // namespace artport
