// Turns the adapter's memory into the picture on the monitor, for the window and the PNG
// screenshots alike.
#include "pc/render.h"

#include <array>
#include <cstring>
#include <numeric>

#include "pc/machine.h"

namespace pc {

namespace {

constexpr int TEXT_CELL_HEIGHT = 16;
constexpr int CURSOR_FIRST_LINE = 14;

void load_palette(const Machine& pc, Frame& frame, int count) {
    const auto& dac = pc.video.dac();
    for (int i = 0; i < count; ++i) {
        frame.palette[i] =
            Rgb{dac_to_8bit(dac[i].red), dac_to_8bit(dac[i].green), dac_to_8bit(dac[i].blue)};
    }
}

// Pixels per unit across and down that make the mode fill a 4:3 screen.
void set_aspect(Frame& frame) {
    int across = 3 * frame.width;
    int down = 4 * frame.height;
    const int divisor = std::gcd(across, down);
    frame.aspect_x = across / divisor;
    frame.aspect_y = down / divisor;
}

// For each byte of a bit plane, its eight pixels as eight bytes of 0 or 1, the leftmost
// pixel (bit 7) first in memory: a plane byte becomes eight pixels in one step.
constexpr std::array<uint64_t, 256> spread_table() {
    std::array<uint64_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (byte & (0x80u >> bit)) {
                table[byte] |= uint64_t{1} << (8 * bit);
            }
        }
    }
    return table;
}

constexpr std::array<uint64_t, 256> SPREAD = spread_table();

// Eight pixels of colour fg where bits has a 1 and bg where it has a 0 (colours below 16).
void put_eight(uint8_t* out, uint8_t bits, uint8_t fg, uint8_t bg) {
    const uint64_t pixels = SPREAD[bits] * fg | SPREAD[static_cast<uint8_t>(~bits)] * bg;
    std::memcpy(out, &pixels, 8);
}

void render_text(const Machine& pc, Frame& frame, CursorShown cursor) {
    const auto& info = pc.video.info();
    for (int row = 0; row < info.text_rows; ++row) {
        for (int column = 0; column < info.text_columns; ++column) {
            const Cell& cell = pc.video.cell(row, column);
            const auto glyph = pc.fonts().glyph(TEXT_CELL_HEIGHT, cell.character);
            const uint8_t fg = cell.attribute & 0x0F;
            const uint8_t bg = (cell.attribute >> 4) & 0x07; // bit 7 is the blink bit
            const bool cursor_here = cursor == CursorShown::yes && row == pc.video.cursor_row &&
                                     column == pc.video.cursor_column;
            for (int line = 0; line < TEXT_CELL_HEIGHT; ++line) {
                uint8_t bits = line < static_cast<int>(glyph.size()) ? glyph[line] : 0;
                if (cursor_here && line >= CURSOR_FIRST_LINE) {
                    bits = 0xFF;
                }
                put_eight(
                    &frame.pixels[static_cast<size_t>(row * TEXT_CELL_HEIGHT + line) * frame.width +
                                  column * 8],
                    bits, fg, bg);
            }
        }
    }
}

// The planar modes and mode 17: each byte of video memory is eight pixels, plane k giving
// bit k of their colour numbers.
void render_planes(const Machine& pc, Frame& frame, int plane_count) {
    const size_t line_bytes = static_cast<size_t>(frame.width) / 8;
    const size_t bytes = line_bytes * static_cast<size_t>(frame.height);
    std::array<const uint8_t*, 4> planes{};
    for (int k = 0; k < plane_count; ++k) {
        planes[k] = pc.video.plane(k).data();
    }
    uint8_t* out = frame.pixels.data();
    for (size_t offset = 0; offset < bytes; ++offset, out += 8) {
        uint64_t pixels = 0;
        for (int k = 0; k < plane_count; ++k) {
            pixels |= SPREAD[planes[k][offset]] << k;
        }
        std::memcpy(out, &pixels, 8);
    }
}

// Mode 19: one byte a pixel, the lines one after the other from offset 0.
void render_bytes(const Machine& pc, Frame& frame) {
    const auto memory = pc.video.plane(0);
    std::memcpy(frame.pixels.data(), memory.data(), frame.pixels.size());
}

} // namespace

Frame render_frame(const Machine& pc, CursorShown cursor) {
    const auto& info = pc.video.info();
    Frame frame;
    frame.width = info.width;
    frame.height = info.height;
    frame.pixels.assign(static_cast<size_t>(frame.width) * frame.height, 0);
    set_aspect(frame);
    switch (info.kind) {
    case ModeKind::text:
        load_palette(pc, frame, 16);
        render_text(pc, frame, cursor);
        break;
    case ModeKind::one_bit:
        frame.palette_size = 2;
        frame.palette[0] = Rgb{0, 0, 0};
        frame.palette[1] = Rgb{0xFF, 0xFF, 0xFF};
        render_planes(pc, frame, 1);
        break;
    case ModeKind::byte_per_pixel:
        frame.palette_size = 256;
        load_palette(pc, frame, 256);
        render_bytes(pc, frame);
        break;
    case ModeKind::planar:
        load_palette(pc, frame, 16);
        render_planes(pc, frame, 4);
        break;
    }
    return frame;
}

} // namespace pc
