// Frames of box characters through the BIOS or the DOS console.
#include "pc/text_frame.h"

#include <array>

#include "pc/bios.h"
#include "pc/dos_console.h"

namespace pc {

namespace {

// The six characters of a style, in the order of a row of the table.
struct FrameChars {
    uint8_t vertical, horizontal, top_left, top_right, bottom_right, bottom_left;
};

// The style's numeric value picks the row, with no range check, so the rows must stay in the order
// of the FrameStyle enumerators and a new style needs its row here.
constexpr std::array<FrameChars, 4> FRAME_CHARS = {{
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB}, // solid
    {0xB3, 0xC4, 0xDA, 0xBF, 0xD9, 0xC0}, // single line
    {0xBA, 0xCD, 0xC9, 0xBB, 0xBC, 0xC8}, // double line
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20}, // blank
}};

// Puts one character of a frame on its cell.
class FramePen {
public:
    FramePen(Machine& pc, FrameOutput output) : pc_(pc), output_(output) {}

    void put(int row, int column, uint8_t character) {
        // The cursor is placed anew for every cell, so drawing up or leftwards works the same with
        // either output. The casts turn a negative coordinate into a large one: -1 becomes 65535.
        bios::set_cursor(pc_, static_cast<uint16_t>(row), static_cast<uint16_t>(column));
        if (output_ == FrameOutput::bios_character) {
            bios::write_char(pc_, character, 1);
        } else {
            dos::output_char(pc_, character);
        }
    }

private:
    Machine& pc_;
    FrameOutput output_;
};

void draw_full_frame(FramePen& pen, const FrameChars& chars, int row, int column, int width,
                     int height) {
    // Both edges are inclusive: column 10 with width 5 ends at column 14.
    const int right = column + width - 1;
    const int bottom = row + height - 1;
    pen.put(row, column, chars.top_left);
    // The side loops leave out the corners, so each cell is drawn once; at width 2 this one draws
    // nothing.
    for (int c = column + 1; c < right; ++c) {
        pen.put(row, c, chars.horizontal);
    }
    pen.put(row, right, chars.top_right);
    for (int r = row + 1; r < bottom; ++r) {
        pen.put(r, right, chars.vertical);
    }
    pen.put(bottom, right, chars.bottom_right);
    for (int c = right - 1; c > column; --c) {
        pen.put(bottom, c, chars.horizontal);
    }
    pen.put(bottom, column, chars.bottom_left);
    // Ends at row + 1, which decides where the cursor is left; at height 2 the bottom-left corner
    // is the last cell instead.
    for (int r = bottom - 1; r > row; --r) {
        pen.put(r, column, chars.vertical);
    }
}

} // namespace

void draw_text_frame(Machine& pc, FrameStyle style, FrameOutput output, int row, int column,
                     int width, int height) {
    const FrameChars& chars = FRAME_CHARS[static_cast<std::size_t>(style)];
    FramePen pen(pc, output);
    // A 1 x 1 frame fails this test and becomes a single horizontal character below.
    if (width == 1 && height > 1) {
        for (int r = row; r < row + height; ++r) {
            pen.put(r, column, chars.vertical);
        }
    } else if (height <= 1) {
        // A height of 0 or less still draws one line, while a width of 0 or less draws nothing
        // here.
        for (int c = column; c < column + width; ++c) {
            pen.put(row, c, chars.horizontal);
        }
    } else {
        draw_full_frame(pen, chars, row, column, width, height);
    }
}

} // namespace pc
