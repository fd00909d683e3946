// The converter's screen primitives over the BIOS, the DOS console and the adapter's Map Mask.
#include "converter/screen_primitives.h"

#include <array>
#include <string>

#include "pc/bios.h"
#include "pc/dos_console.h"
#include "pc/text_frame.h"

namespace converter {

namespace {

// Modes, the cursor and text go through the BIOS and DOS, while swatches are written straight into
// the adapter's planes. Text placement is layered: put_blanks_at uses put_text_at, which calls
// move_cursor before printing. draw_swatch assumes 80-byte lines, so mode 16 must already be set.
constexpr int SWATCH_BYTES = 5; // 40 pixels of one plane
constexpr int SWATCH_LINES = 10;
constexpr uint16_t MODE_16_LINE_BYTES = 80;
constexpr int PLANE_COUNT = 4;
constexpr uint8_t NO_PLANE = 0x00;

} // namespace

void set_display_mode(Converter& app, int16_t mode) {
    pc::bios::set_video_mode(app.pc, static_cast<uint8_t>(mode));
    if (mode == MODE_13 || mode == MODE_14) {
        app.picture_height = 200;
    } else if (mode == MODE_16) {
        app.picture_height = 350;
    }
}

void frame_at_cursor(pc::Machine& pc, pc::FrameStyle style, int16_t width, int16_t height) {
    // The frame's corner is wherever the cursor stands, so callers place it first, as
    // draw_settings does with move_cursor.
    const auto cursor = pc::bios::get_cursor(pc);
    pc::draw_text_frame(pc, style, pc::FrameOutput::dos_console, cursor.row, cursor.column, width,
                        height);
}

void draw_swatch(pc::Machine& pc, uint16_t x, uint16_t y, uint8_t colour) {
    std::array<std::array<uint8_t, SWATCH_BYTES>, PLANE_COUNT> blocks{};
    for (int p = 0; p < PLANE_COUNT; ++p) {
        // Bit p of the colour fills plane p: colour 5 gives FFh in planes 0 and 2. Clear bits
        // still get a block of zeros, which erases the old colour.
        blocks[p].fill((colour >> p & 1) != 0 ? 0xFF : 0x00);
    }
    // Eight pixels share a byte, so x = 590, y = 29 gives 29 * 80 + 73 = 2393.
    auto offset = static_cast<uint16_t>(y * MODE_16_LINE_BYTES + x / 8);
    for (int line = 0; line < SWATCH_LINES; ++line) {
        pc.video.port_out(pc::SEQ_INDEX_PORT, pc::SEQ_MAP_MASK);
        for (int p = 0; p < PLANE_COUNT; ++p) {
            pc.video.port_out(pc::SEQ_DATA_PORT, static_cast<uint8_t>(1 << p));
            pc.video.cpu_write_block(offset, blocks[p]);
        }
        pc.video.port_out(pc::SEQ_DATA_PORT, NO_PLANE);
        offset = static_cast<uint16_t>(offset + MODE_16_LINE_BYTES);
    }
}

void wait_for_key(pc::Machine& pc) {
    while (!pc::dos::input_status(pc)) {
    }
    (void)pc::dos::input(pc);
}

void move_cursor(pc::Machine& pc, uint16_t row, uint16_t column) {
    pc::bios::set_cursor(pc, row, column);
}

void put_text_at(pc::Machine& pc, uint16_t row, uint16_t column, std::string_view text) {
    move_cursor(pc, row, column);
    pc::dos::print(pc, text);
}

void put_blanks_at(pc::Machine& pc, uint16_t row, uint16_t column, std::size_t count) {
    put_text_at(pc, row, column, std::string(count, ' '));
}

} // namespace converter
