// The BIOS video and keyboard services over the display adapter and the keyboard buffer.
#include "pc/bios.h"

#include "pc/machine.h"

namespace pc::bios {

namespace {

// Carries out the video and keyboard services by changing the machine's display state and reading
// its key buffer. The drawing helpers split on is_text: text modes change cells, graphics modes
// change pixels in character cells 8 pixels wide. The cursor kept in pc.video is shared:
// set_cursor and teletype move it, and write_repeated starts from it. Scrolling runs from teletype
// through line_feed and scroll_up to copy_row and fill_cells. Where a service takes a page, only
// page 0 has an effect.
bool is_text(const Machine& pc) {
    return pc.video.info().kind == ModeKind::text;
}

// The colour a graphics mode stores: planar modes take the low four bits, mode 17 bit 0,
// mode 19 the whole byte. Bit 7 asks for exclusive-or except in mode 19.
bool wants_xor(const Machine& pc, uint8_t colour) {
    return (colour & COLOUR_XOR) && pc.video.info().kind != ModeKind::byte_per_pixel;
}

// Text modes reach the default too, so fill_cells and the character services may pass an attribute
// without asking the mode first.
uint8_t stored_colour(const Machine& pc, uint8_t colour) {
    switch (pc.video.info().kind) {
    case ModeKind::planar:
        return colour & 0x0F;
    case ModeKind::one_bit:
        return colour & 0x01;
    default:
        return colour;
    }
}

void plot(Machine& pc, int x, int y, uint8_t colour) {
    const uint8_t value = stored_colour(pc, colour);
    // The test needs the colour as given, since stored_colour drops bit 7 in planar modes: 8Fh
    // becomes the value 0Fh, exclusive-ored into the pixel. Plotting the same point twice that way
    // brings the old pixel back.
    if (wants_xor(pc, colour)) {
        pc.video.set_pixel(x, y, pc.video.pixel(x, y) ^ value);
    } else {
        pc.video.set_pixel(x, y, value);
    }
}

// All four bounds are inclusive and are not checked here; scroll_up clips them to the grid before
// it calls.
void fill_cells(Machine& pc, int top, int left, int bottom, int right, uint8_t attribute) {
    const auto& info = pc.video.info();
    if (is_text(pc)) {
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                pc.video.cell(r, c) = Cell{' ', attribute};
            }
        }
        return;
    }
    // The fill colour is the mode's share of the attribute byte: mode 19 keeps bit 7 too.
    const uint8_t colour = stored_colour(pc, attribute);
    // The bound is the first line of the row after bottom: with cells 16 lines high, rows 2 to 3
    // cover y 32 to 63.
    for (int y = top * info.cell_height; y < (bottom + 1) * info.cell_height; ++y) {
        for (int x = left * 8; x < (right + 1) * 8; ++x) {
            pc.video.set_pixel(x, y, colour);
        }
    }
}

// Copies text row from to row to, between columns left and right.
void copy_row(Machine& pc, int from, int to, int left, int right) {
    const auto& info = pc.video.info();
    if (is_text(pc)) {
        for (int c = left; c <= right; ++c) {
            pc.video.cell(to, c) = pc.video.cell(from, c);
        }
        return;
    }
    for (int line = 0; line < info.cell_height; ++line) {
        for (int x = left * 8; x < (right + 1) * 8; ++x) {
            pc.video.set_pixel(x, to * info.cell_height + line,
                               pc.video.pixel(x, from * info.cell_height + line));
        }
    }
}

// What a character service does to a text cell's attribute (a graphics mode draws the glyph in
// the colour either way).
enum class CellAttribute : uint8_t { replaced, kept };

void put_char_at(Machine& pc, int row, int column, uint8_t character, uint8_t attribute,
                 CellAttribute cell_attribute) {
    if (is_text(pc)) {
        Cell& cell = pc.video.cell(row, column);
        cell.character = character;
        if (cell_attribute == CellAttribute::replaced) {
            cell.attribute = attribute;
        }
        return;
    }
    draw_graphics_char(pc, row, column, character, attribute);
}

// 09h and 0Ah: count characters from the cursor, on to the next rows past the last column.
void write_repeated(Machine& pc, uint8_t character, uint8_t attribute, uint16_t count,
                    CellAttribute cell_attribute) {
    const auto& info = pc.video.info();
    int row = pc.video.cursor_row;
    int column = pc.video.cursor_column;
    for (unsigned i = 0; i < count && row < info.text_rows; ++i) {
        put_char_at(pc, row, column, character, attribute, cell_attribute);
        if (++column == info.text_columns) {
            column = 0;
            ++row;
        }
    }
}

void line_feed(Machine& pc) {
    const auto& info = pc.video.info();
    // The column is left alone, so a line feed by itself moves straight down.
    if (pc.video.cursor_row + 1 < info.text_rows) {
        ++pc.video.cursor_row;
        return;
    }
    // Below the last row: the grid moves up one row; the new row takes the attribute of the
    // cell at the cursor in text modes and colour 0 in graphics modes.
    const uint8_t fill =
        is_text(pc) ? pc.video.cell(pc.video.cursor_row, pc.video.cursor_column).attribute : 0;
    // The cursor stays on the last row, which is now the blank one.
    scroll_up(pc, 1, fill, 0, 0, static_cast<uint16_t>(info.text_rows - 1),
              static_cast<uint16_t>(info.text_columns - 1));
}

} // namespace

void set_video_mode(Machine& pc, uint8_t mode) {
    pc.video.set_mode(mode);
}

void set_cursor(Machine& pc, uint16_t row, uint16_t column, uint8_t page) {
    if (page != 0) {
        return;
    }
    const auto& info = pc.video.info();
    // A position past the grid lands on its last row or column, which keeps later cell accesses at
    // the cursor inside: row 30 of 25 becomes 24.
    pc.video.cursor_row = std::min<int>(row, info.text_rows - 1);
    pc.video.cursor_column = std::min<int>(column, info.text_columns - 1);
}

CursorPosition get_cursor(const Machine& pc, uint8_t page) {
    if (page != 0) {
        return {0, 0};
    }
    return {static_cast<uint16_t>(pc.video.cursor_row),
            static_cast<uint16_t>(pc.video.cursor_column)};
}

void scroll_up(Machine& pc, uint8_t lines, uint8_t attribute, uint16_t top, uint16_t left,
               uint16_t bottom, uint16_t right) {
    const auto& info = pc.video.info();
    // Only the far edges are clipped. A top or left beyond the grid then exceeds its clipped
    // partner, and the check below drops the call.
    const int b = std::min<int>(bottom, info.text_rows - 1);
    const int r = std::min<int>(right, info.text_columns - 1);
    if (top > b || left > r) {
        return;
    }
    const int height = b - top + 1;
    // Zero lines clears the whole window. A count of at least the height must end here as well,
    // because the last fill would otherwise start above top.
    if (lines == 0 || lines >= height) {
        fill_cells(pc, top, left, b, r, attribute);
        return;
    }
    // Going from the top down reads each row before it is overwritten. For rows 5 to 10 and 2
    // lines, row 7 goes to 5 and so on up to 10 to 8, and the fill then blanks rows 9 and 10.
    for (int row = top; row + lines <= b; ++row) {
        copy_row(pc, row + lines, row, left, r);
    }
    fill_cells(pc, b - lines + 1, left, b, r, attribute);
}

void write_char_attr(Machine& pc, uint8_t character, uint8_t attribute, uint16_t count,
                     uint8_t page) {
    if (page == 0) {
        write_repeated(pc, character, attribute, count, CellAttribute::replaced);
    }
}

void write_char(Machine& pc, uint8_t character, uint16_t count, uint8_t page, uint8_t colour) {
    if (page == 0) {
        write_repeated(pc, character, colour, count, CellAttribute::kept);
    }
}

void write_pixel(Machine& pc, uint8_t page, uint16_t x, uint16_t y, uint8_t colour) {
    if (page == 0 && !is_text(pc)) {
        plot(pc, x, y, colour);
    }
}

uint8_t read_pixel(const Machine& pc, uint8_t page, uint16_t x, uint16_t y) {
    return page == 0 ? pc.video.pixel(x, y) : 0;
}

void teletype(Machine& pc, uint8_t character, uint8_t colour) {
    auto& video = pc.video;
    switch (character) {
    case BELL:
        pc.ring_bell();
        return;
    case BACKSPACE:
        video.cursor_column = std::max(0, video.cursor_column - 1);
        return;
    case CARRIAGE_RETURN:
        video.cursor_column = 0;
        return;
    case LINE_FEED:
        line_feed(pc);
        return;
    default:
        break;
    }
    put_char_at(pc, video.cursor_row, video.cursor_column, character, colour, CellAttribute::kept);
    if (++video.cursor_column == video.info().text_columns) {
        video.cursor_column = 0;
        line_feed(pc);
    }
}

void set_dac_block(Machine& pc, uint16_t first, uint16_t count, std::span<const uint8_t> table) {
    auto& dac = pc.video.dac();
    // Stops at the count, the end of the DAC or the last whole triple, whichever comes first: a
    // table of 8 bytes sets at most two entries.
    for (unsigned i = 0; i < count && first + i < dac.size() && 3 * i + 2 < table.size(); ++i) {
        dac[first + i] = Dac6{static_cast<uint8_t>(table[3 * i] & 0x3F),
                              static_cast<uint8_t>(table[3 * i + 1] & 0x3F),
                              static_cast<uint8_t>(table[3 * i + 2] & 0x3F)};
    }
}

uint16_t read_key(Machine& pc) {
    constexpr uint16_t F11 = 0x8500, F12 = 0x8600;
    // Loops only to drop keys: after F11 or F12 it waits again, so the caller never sees them.
    for (;;) {
        uint16_t key = pc.wait_for_key();
        // The original keyboard service knows no F11 and F12, and reports the grey keys of
        // the enhanced keyboard (character code E0h) like their keypad twins.
        if ((key & 0xFF00) == F11 || (key & 0xFF00) == F12) {
            continue;
        }
        // The high byte is kept and the character cleared, so 48E0h becomes 4800h. A key of 00E0h
        // passes unchanged, as clearing its low byte would leave nothing.
        if ((key & 0x00FF) == 0xE0 && (key >> 8) != 0) {
            key &= 0xFF00;
        }
        if ((key >> 8) == 0xE0) {
            key = static_cast<uint16_t>(0x1C00 | (key & 0xFF));
        }
        return key;
    }
}

void draw_graphics_char(Machine& pc, int row, int column, uint8_t character, uint8_t colour) {
    const auto& info = pc.video.info();
    const auto glyph = pc.fonts().glyph(info.cell_height, character);
    const auto how =
        wants_xor(pc, colour) ? Video::PixelRow::exclusive_or : Video::PixelRow::replace;
    // The exclusive-or choice is made from the full colour above, because this value may no longer
    // hold bit 7.
    const uint8_t value = stored_colour(pc, colour);
    const int x0 = column * 8;
    const int y0 = row * info.cell_height;
    for (int line = 0; line < info.cell_height; ++line) {
        // A glyph shorter than the cell, even an empty one, is not read past its end; the
        // remaining lines are passed on with no bits set.
        const uint8_t bits = line < static_cast<int>(glyph.size()) ? glyph[line] : 0;
        pc.video.set_pixel_row(x0, y0 + line, bits, value, how);
    }
}

} // namespace pc::bios
