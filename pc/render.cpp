// Turns the adapter's memory into the picture on the monitor, for the window and the PNG
// screenshots alike.
#include "pc/render.h"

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
                uint8_t* out =
                    &frame.pixels[static_cast<size_t>(row * TEXT_CELL_HEIGHT + line) * frame.width +
                                  column * 8];
                for (int bit = 0; bit < 8; ++bit) {
                    out[bit] = (bits & (0x80 >> bit)) ? fg : bg;
                }
            }
        }
    }
}

void render_graphics(const Machine& pc, Frame& frame) {
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            frame.pixels[static_cast<size_t>(y) * frame.width + x] = pc.video.pixel(x, y);
        }
    }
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
        frame.bit_depth = 1;
        frame.palette[0] = Rgb{0, 0, 0};
        frame.palette[1] = Rgb{0xFF, 0xFF, 0xFF};
        render_graphics(pc, frame);
        break;
    case ModeKind::byte_per_pixel:
        frame.palette_size = 256;
        frame.bit_depth = 8;
        load_palette(pc, frame, 256);
        render_graphics(pc, frame);
        break;
    case ModeKind::planar:
        load_palette(pc, frame, 16);
        render_graphics(pc, frame);
        break;
    }
    return frame;
}

} // namespace pc
