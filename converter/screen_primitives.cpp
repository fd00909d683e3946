// The converter's screen primitives over the BIOS, the DOS console and the adapter's Map Mask.
#include "converter/screen_primitives.h"

#include <array>
#include <string>

#include "pc/bios.h"
#include "pc/dos_console.h"

namespace converter {

namespace {

// The six characters of a frame style (code page 437), in the order of a row of the table.
struct FrameChars {
    uint8_t vertical, horizontal, top_left, top_right, bottom_right, bottom_left;
};

constexpr std::array<FrameChars, 4> FRAME_STYLES = {{
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB}, // solid
    {0xB3, 0xC4, 0xDA, 0xBF, 0xD9, 0xC0}, // single line
    {0xBA, 0xCD, 0xC9, 0xBB, 0xBC, 0xC8}, // double line
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20}, // blank, for any other style number
}};

constexpr int SWATCH_BYTES = 5; // 40 pixels of one plane
constexpr int SWATCH_LINES = 10;
constexpr uint16_t MODE_16_LINE_BYTES = 80;
constexpr int PLANE_COUNT = 4;
constexpr uint8_t NO_PLANE = 0x00;

const FrameChars& frame_chars(int16_t style) {
    const bool known = style >= FRAME_SOLID && style <= FRAME_DOUBLE;
    return FRAME_STYLES[known ? style : FRAME_BLANK];
}

// One frame character on its cell; rows and columns may fall off the grid only for the
// frames no caller asks for, and the BIOS keeps the cursor on the grid then.
void put_frame_char(pc::Machine& pc, int row, int column, uint8_t character) {
    move_cursor(pc, static_cast<uint16_t>(row), static_cast<uint16_t>(column));
    pc::dos::output_char(pc, character);
}

// The full frame, clockwise: the top-left corner where the cursor is, then along the top,
// down the right side, back along the bottom and up the left side.
void draw_full_frame(pc::Machine& pc, const FrameChars& chars, int row, int column, int width,
                     int height) {
    const int right = column + width - 1;
    const int bottom = row + height - 1;
    pc::dos::output_char(pc, chars.top_left);
    for (int c = column + 1; c < right; ++c) {
        put_frame_char(pc, row, c, chars.horizontal);
    }
    put_frame_char(pc, row, right, chars.top_right);
    for (int r = row + 1; r < bottom; ++r) {
        put_frame_char(pc, r, right, chars.vertical);
    }
    put_frame_char(pc, bottom, right, chars.bottom_right);
    for (int c = right - 1; c > column; --c) {
        put_frame_char(pc, bottom, c, chars.horizontal);
    }
    put_frame_char(pc, bottom, column, chars.bottom_left);
    for (int r = bottom - 1; r > row; --r) {
        put_frame_char(pc, r, column, chars.vertical);
    }
}

} // namespace

void set_display_mode(Converter& app, int16_t mode) {
    pc::bios::set_video_mode(app.pc, static_cast<uint8_t>(mode));
    if (mode == MODE_13 || mode == MODE_14) {
        app.picture_height = 200;
    } else if (mode == MODE_16) {
        app.picture_height = 350;
    }
}

void frame_at_cursor(pc::Machine& pc, int16_t style, int16_t width, int16_t height) {
    const auto cursor = pc::bios::get_cursor(pc);
    const int row = cursor.row;
    const int column = cursor.column;
    const FrameChars& chars = frame_chars(style);
    if (width == 1 && height > 1) {
        for (int r = row; r < row + height; ++r) {
            put_frame_char(pc, r, column, chars.vertical);
        }
    } else if (height <= 1) {
        for (int c = column; c < column + width; ++c) {
            put_frame_char(pc, row, c, chars.horizontal);
        }
    } else {
        draw_full_frame(pc, chars, row, column, width, height);
    }
}

void draw_swatch(pc::Machine& pc, uint16_t x, uint16_t y, uint8_t colour) {
    std::array<std::array<uint8_t, SWATCH_BYTES>, PLANE_COUNT> blocks{};
    for (int p = 0; p < PLANE_COUNT; ++p) {
        blocks[p].fill((colour >> p & 1) != 0 ? 0xFF : 0x00);
    }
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
