// The BIOS video and keyboard services in each mode that uses them: cursor, scrolling, the
// character services in the text and graphics grids, pixels, teletype, the DAC block and the
// key translations of the keyboard service.
#include "pc/bios.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "pc/render.h"
#include "support/test_machine.h"

namespace {

using pc::ModeKind;

constexpr uint8_t GRAPHICS_MODES[] = {pc::MODE_EGA_320, pc::MODE_EGA_640, pc::MODE_EGA_350,
                                      pc::MODE_MONO_480, pc::MODE_VGA_256};

// A colour pattern that differs from pixel to pixel and is never 0 where the mode allows.
uint8_t pattern(ModeKind kind, int x, int y) {
    switch (kind) {
    case ModeKind::planar:
        return static_cast<uint8_t>(1 + (x * 7 + y * 3) % 15);
    case ModeKind::one_bit:
        return static_cast<uint8_t>((x + y) % 2);
    default:
        return static_cast<uint8_t>(1 + (x * 7 + y * 3) % 255);
    }
}

void fill_pattern(pc::Video& video) {
    for (int y = 0; y < video.info().height; ++y) {
        for (int x = 0; x < video.info().width; ++x) {
            video.set_pixel(x, y, pattern(video.info().kind, x, y));
        }
    }
}

// A different character and attribute in every text cell.
void fill_cells(pc::Video& video) {
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            video.cell(row, column) = pc::Cell{static_cast<uint8_t>('!' + (row * 80 + column) % 90),
                                               static_cast<uint8_t>(0x10 + row)};
        }
    }
}

std::vector<uint8_t> pixels(const pc::Video& video) {
    std::vector<uint8_t> out;
    for (int y = 0; y < video.info().height; ++y) {
        for (int x = 0; x < video.info().width; ++x) {
            out.push_back(video.pixel(x, y));
        }
    }
    return out;
}

std::vector<pc::Cell> cells(const pc::Video& video) {
    std::vector<pc::Cell> out;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            out.push_back(video.cell(row, column));
        }
    }
    return out;
}

bool same(const std::vector<pc::Cell>& a, const std::vector<pc::Cell>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](auto& p, auto& q) {
        return p.character == q.character && p.attribute == q.attribute;
    });
}

// The colour a graphics character service leaves in one pixel of its cell: the glyph in the
// colour (planar modes its low four bits, mode 17 bit 0) and the rest 0, or with bit 7 the
// glyph exclusive-ored in and the rest kept. Mode 19 takes the whole byte and never XORs.
uint8_t drawn(ModeKind kind, uint8_t colour, bool glyph_pixel, uint8_t before) {
    const uint8_t mask = kind == ModeKind::planar ? 0x0F : kind == ModeKind::one_bit ? 0x01 : 0xFF;
    if ((colour & 0x80) && kind != ModeKind::byte_per_pixel) {
        return glyph_pixel ? static_cast<uint8_t>(before ^ (colour & mask)) : before;
    }
    return glyph_pixel ? static_cast<uint8_t>(colour & mask) : uint8_t{0};
}

struct CellPos {
    int row, column;
};

// Checks every pixel of the display: the listed cells hold `character` as `drawn` says, every
// other pixel is as before.
void expect_cells_drawn(const pc::Machine& pc, const std::vector<uint8_t>& before,
                        const std::vector<CellPos>& drawn_cells, uint8_t character,
                        uint8_t colour) {
    const auto& info = pc.video.info();
    const auto glyph = pc.fonts().glyph(info.cell_height, character);
    int wrong = 0;
    for (int y = 0; y < info.height && wrong < 5; ++y) {
        for (int x = 0; x < info.width && wrong < 5; ++x) {
            const uint8_t old = before[static_cast<size_t>(y) * info.width + x];
            uint8_t expected = old;
            for (const auto& cell : drawn_cells) {
                if (x / 8 == cell.column && y / info.cell_height == cell.row) {
                    const bool on = glyph[y % info.cell_height] & (0x80 >> (x % 8));
                    expected = drawn(info.kind, colour, on, old);
                }
            }
            if (pc.video.pixel(x, y) != expected) {
                ++wrong;
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << int{pc.video.pixel(x, y)}
                              << ", expected " << int{expected};
            }
        }
    }
}

TEST(BiosTest, CursorSetIsReadBackAndTheNextCharacterLandsThere) {
    for (const uint8_t mode : {pc::MODE_TEXT_3, pc::MODE_EGA_320, pc::MODE_EGA_350,
                               pc::MODE_MONO_480, pc::MODE_VGA_256}) {
        SCOPED_TRACE(testing::Message() << "mode " << int{mode});
        test::TestMachine tm;
        pc::bios::set_video_mode(tm.pc, mode);
        const auto& info = tm.pc.video.info();
        const auto row = static_cast<uint16_t>(info.text_rows - 1);
        const auto column = static_cast<uint16_t>(info.text_columns - 2);
        pc::bios::set_cursor(tm.pc, row, column);
        const auto cursor = pc::bios::get_cursor(tm.pc);
        EXPECT_EQ(cursor.row, row);
        EXPECT_EQ(cursor.column, column);
        const auto before = pixels(tm.pc.video);
        pc::bios::teletype(tm.pc, 0xDB, 0x01);
        if (info.kind == ModeKind::text) {
            EXPECT_EQ(tm.pc.video.cell(row, column).character, 0xDB);
        } else {
            expect_cells_drawn(tm.pc, before, {{row, column}}, 0xDB, 0x01);
        }
    }
}

struct ScrollCase {
    uint8_t lines, attribute;
    uint16_t top, left, bottom, right;
};

// Text scrolling: the window's rows move up by `lines` (0: all of them go), the new rows are
// spaces in the attribute, and nothing outside the window changes.
TEST(BiosTest, ScrollUpInTextModesMovesOrBlanksTheWindowOnly) {
    const ScrollCase cases[] = {
        {0, 0x4E, 2, 3, 5, 10}, {2, 0x1F, 2, 3, 8, 70},    {1, 0x70, 0, 0, 24, 79},
        {9, 0x2A, 3, 3, 6, 6},  {0, 0x9E, 24, 79, 24, 79}, {0, 0x1E, 20, 70, 30, 100},
    };
    for (const uint8_t mode : {pc::MODE_TEXT_2, pc::MODE_TEXT_3}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << int{mode} << ", " << int{c.lines} << " lines, window "
                         << c.top << "," << c.left << "-" << c.bottom << "," << c.right);
            test::TestMachine tm;
            auto& video = tm.pc.video;
            pc::bios::set_video_mode(tm.pc, mode);
            fill_cells(video);
            video.cursor_row = 12;
            video.cursor_column = 40;
            const auto before = cells(video);
            pc::bios::scroll_up(tm.pc, c.lines, c.attribute, c.top, c.left, c.bottom, c.right);
            const int bottom = std::min<int>(c.bottom, 24);
            const int right = std::min<int>(c.right, 79);
            for (int row = 0; row < 25; ++row) {
                for (int column = 0; column < 80; ++column) {
                    pc::Cell expected = before[row * 80 + column];
                    if (row >= c.top && row <= bottom && column >= c.left && column <= right) {
                        const int from = row + c.lines;
                        expected = c.lines == 0 || from > bottom ? pc::Cell{' ', c.attribute}
                                                                 : before[from * 80 + column];
                    }
                    const pc::Cell& got = video.cell(row, column);
                    ASSERT_EQ(got.character, expected.character) << row << "," << column;
                    ASSERT_EQ(got.attribute, expected.attribute) << row << "," << column;
                }
            }
            EXPECT_EQ(video.cursor_row, 12);
            EXPECT_EQ(video.cursor_column, 40);
        }
    }
}

// Graphics scrolling works on the text grid: whole cells of pixels move, the new rows take the
// colour (planar modes its low four bits, mode 19 the whole byte).
TEST(BiosTest, ScrollUpInGraphicsModesMovesCellsAndFillsWithTheColour) {
    struct Case {
        uint8_t mode;
        ScrollCase scroll;
        uint8_t fill; // the colour the new rows get
    };
    const Case cases[] = {
        {pc::MODE_EGA_320, {0, 0x8C, 2, 3, 5, 10}, 0x0C},
        {pc::MODE_EGA_640, {2, 0x05, 1, 10, 20, 70}, 0x05},
        {pc::MODE_EGA_350, {1, 0x0E, 0, 0, 24, 79}, 0x0E},
        {pc::MODE_EGA_350, {0, 0x03, 23, 0, 40, 200}, 0x03},
        {pc::MODE_MONO_480, {3, 0x01, 20, 5, 29, 60}, 0x01},
        {pc::MODE_VGA_256, {0, 0x8C, 2, 3, 5, 10}, 0x8C},
        {pc::MODE_VGA_256, {2, 0xF1, 0, 0, 24, 39}, 0xF1},
    };
    for (const auto& [mode, c, fill] : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int{mode} << ", " << int{c.lines}
                                        << " lines, colour " << int{c.attribute});
        test::TestMachine tm;
        auto& video = tm.pc.video;
        pc::bios::set_video_mode(tm.pc, mode);
        fill_pattern(video);
        const auto before = pixels(video);
        pc::bios::scroll_up(tm.pc, c.lines, c.attribute, c.top, c.left, c.bottom, c.right);
        const auto& info = video.info();
        const int ch = info.cell_height;
        const int bottom = std::min(int{c.bottom}, info.text_rows - 1);
        const int right = std::min(int{c.right}, info.text_columns - 1);
        int wrong = 0;
        for (int y = 0; y < info.height && wrong < 5; ++y) {
            for (int x = 0; x < info.width && wrong < 5; ++x) {
                const int row = y / ch, column = x / 8;
                uint8_t expected = before[static_cast<size_t>(y) * info.width + x];
                if (row >= c.top && row <= bottom && column >= c.left && column <= right) {
                    const int from = row + c.lines;
                    expected = c.lines == 0 || from > bottom
                                   ? fill
                                   : before[static_cast<size_t>(y + c.lines * ch) * info.width + x];
                }
                if (video.pixel(x, y) != expected) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << int{video.pixel(x, y)}
                                  << ", expected " << int{expected};
                }
            }
        }
    }
}

// 09h writes character and attribute, 0Ah the character only; both repeat onto the next row
// past the last column and leave the cursor where it was.
TEST(BiosTest, TextCharacterServicesWriteCountCellsWithoutMovingTheCursor) {
    struct Case {
        bool with_attribute;
        uint8_t character, attribute;
        uint16_t count;
        int row, column;
    };
    const Case cases[] = {
        {true, 'Q', 0x9E, 3, 4, 78}, // bit 7 (blink) is stored as given
        {true, 'R', 0x1A, 1, 0, 0},
        {false, 'Z', 0x70, 2, 7, 10}, // the attribute argument does not reach the cells
        {false, 0xCD, 0x70, 3, 24, 78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.with_attribute ? "09h " : "0Ah ") << c.character
                                        << " x" << c.count << " at " << c.row << "," << c.column);
        test::TestMachine tm;
        auto& video = tm.pc.video;
        pc::bios::set_video_mode(tm.pc, pc::MODE_TEXT_2);
        fill_cells(video);
        const auto before = cells(video);
        pc::bios::set_cursor(tm.pc, static_cast<uint16_t>(c.row), static_cast<uint16_t>(c.column));
        if (c.with_attribute) {
            pc::bios::write_char_attr(tm.pc, c.character, c.attribute, c.count);
        } else {
            pc::bios::write_char(tm.pc, c.character, c.count, 0, c.attribute);
        }
        auto expected = before;
        for (int i = 0, at = c.row * 80 + c.column; i < c.count && at < 2000; ++i, ++at) {
            expected[at].character = c.character;
            if (c.with_attribute) {
                expected[at].attribute = c.attribute;
            }
        }
        EXPECT_TRUE(same(cells(video), expected));
        EXPECT_EQ(video.cursor_row, c.row);
        EXPECT_EQ(video.cursor_column, c.column);
    }
}

enum class CharService { write_char_attr, write_char, teletype };

const char* service_name(CharService s) {
    return s == CharService::write_char_attr ? "09h" : s == CharService::write_char ? "0Ah" : "0Eh";
}

// Two characters from the last column of row 1: 09h and 0Ah with a count of 2, teletype twice.
void write_two(pc::Machine& pc, CharService service, uint8_t character, uint8_t colour) {
    switch (service) {
    case CharService::write_char_attr:
        pc::bios::write_char_attr(pc, character, colour, 2);
        break;
    case CharService::write_char:
        pc::bios::write_char(pc, character, 2, 0, colour);
        break;
    case CharService::teletype:
        pc::bios::teletype(pc, character, colour);
        pc::bios::teletype(pc, character, colour);
        break;
    }
}

// 09h, 0Ah and 0Eh in a graphics mode draw in the colour in BL: the glyph in the colour and the
// rest of the cell 0; bit 7 exclusive-ors the glyph and keeps the rest, except in mode 19.
TEST(BiosTest, GraphicsCharacterServicesDrawTheCellInTheColourGiven) {
    for (const auto service :
         {CharService::write_char_attr, CharService::write_char, CharService::teletype}) {
        for (const uint8_t mode : GRAPHICS_MODES) {
            const auto kind = pc::mode_info(mode).kind;
            const uint8_t plain = kind == ModeKind::planar    ? 0x0C
                                  : kind == ModeKind::one_bit ? 0x01
                                                              : 0x2A;
            const uint8_t with_bit_7 = kind == ModeKind::one_bit ? 0x81 : 0x8B;
            for (const uint8_t colour : {plain, with_bit_7}) {
                SCOPED_TRACE(testing::Message() << service_name(service) << " in mode " << int{mode}
                                                << ", colour " << int{colour});
                test::TestMachine tm;
                pc::bios::set_video_mode(tm.pc, mode);
                fill_pattern(tm.pc.video);
                const auto before = pixels(tm.pc.video);
                const int last = tm.pc.video.info().text_columns - 1;
                pc::bios::set_cursor(tm.pc, 1, static_cast<uint16_t>(last));
                write_two(tm.pc, service, 'A', colour);
                expect_cells_drawn(tm.pc, before, {{1, last}, {2, 0}}, 'A', colour);
                const bool moves = service == CharService::teletype;
                EXPECT_EQ(tm.pc.video.cursor_row, moves ? 2 : 1);
                EXPECT_EQ(tm.pc.video.cursor_column, moves ? 1 : last);
            }
        }
    }
}

// The text grid of each graphics mode: a full block fills exactly one cell of its size.
TEST(BiosTest, GraphicsCharacterCellsHaveTheSizeAndGridOfTheMode) {
    struct Case {
        uint8_t mode;
        int columns, rows, cell_height;
    };
    const Case cases[] = {{pc::MODE_EGA_320, 40, 25, 8},
                          {pc::MODE_EGA_640, 80, 25, 8},
                          {pc::MODE_EGA_350, 80, 25, 14},
                          {pc::MODE_MONO_480, 80, 30, 16},
                          {pc::MODE_VGA_256, 40, 25, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int{c.mode});
        test::TestMachine tm;
        pc::bios::set_video_mode(tm.pc, c.mode);
        pc::bios::write_char_attr(tm.pc, 0xDB, 0x01, 1);
        pc::bios::set_cursor(tm.pc, static_cast<uint16_t>(c.rows - 1),
                             static_cast<uint16_t>(c.columns - 1));
        pc::bios::write_char_attr(tm.pc, 0xDB, 0x01, 1);
        const auto& info = tm.pc.video.info();
        EXPECT_EQ(info.width, c.columns * 8);
        EXPECT_EQ(info.height, c.rows * c.cell_height);
        for (int y = 0; y < info.height; ++y) {
            for (int x = 0; x < info.width; ++x) {
                const bool first = x < 8 && y < c.cell_height;
                const bool last = x >= info.width - 8 && y >= info.height - c.cell_height;
                ASSERT_EQ(tm.pc.video.pixel(x, y), first || last ? 1 : 0) << x << "," << y;
            }
        }
    }
}

TEST(BiosTest, GraphicsCharactersUseTheRomGlyphs) {
    test::TestMachine tm;
    pc::bios::set_video_mode(tm.pc, pc::MODE_EGA_320);
    pc::bios::write_char_attr(tm.pc, 'A', 0x0F, 1);
    const uint8_t rom_a[8] = {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00};
    for (int y = 0; y < 8; ++y) {
        uint8_t row = 0;
        for (int x = 0; x < 8; ++x) {
            row = static_cast<uint8_t>(row << 1 | (tm.pc.video.pixel(x, y) == 0x0F ? 1 : 0));
        }
        EXPECT_EQ(row, rom_a[y]) << "row " << y;
    }
}

// The steps of the pixel services, each at a pixel of its own, read back with 0Dh.
struct PixelStep {
    const char* what;
    std::function<void(pc::Machine&, uint16_t x, uint16_t y)> act;
};

void set_byte_of_pixel(pc::Machine& pc, uint16_t x, uint16_t y, uint8_t map_mask) {
    auto& video = pc.video;
    const auto& info = video.info();
    const int offset =
        info.kind == ModeKind::byte_per_pixel ? y * info.width + x : y * (info.width / 8) + x / 8;
    video.port_out(pc::SEQ_INDEX_PORT, pc::SEQ_MAP_MASK);
    video.port_out(pc::SEQ_DATA_PORT, map_mask);
    video.cpu_write(static_cast<uint16_t>(offset), 0xFF);
    video.port_out(pc::SEQ_DATA_PORT, 0x0F);
}

// Writes and reads as the PC's BIOS does them: planar modes take the low four bits
// and exclusive-or with bit 7; mode 17 holds one bit (81h toggles it); mode 19 stores the byte.
TEST(BiosTest, PixelWriteAndReadFollowEachModesRule) {
    auto write = [](uint8_t colour) {
        return [colour](pc::Machine& pc, uint16_t x, uint16_t y) {
            pc::bios::write_pixel(pc, 0, x, y, colour);
        };
    };
    auto twice = [](uint8_t first, uint8_t second) {
        return [first, second](pc::Machine& pc, uint16_t x, uint16_t y) {
            pc::bios::write_pixel(pc, 0, x, y, first);
            pc::bios::write_pixel(pc, 0, x, y, second);
        };
    };
    const std::vector<PixelStep> planar_steps = {
        {"05h", write(0x05)},
        {"05h then 8Fh", twice(0x05, 0x8F)},
        {"8Fh on 0", write(0x8F)},
        {"8Fh twice", twice(0x8F, 0x8F)},
        {"0Fh", write(0x0F)},
        {"3Ch", write(0x3C)},
        {"memory FFh in all planes",
         [](pc::Machine& pc, uint16_t x, uint16_t y) { set_byte_of_pixel(pc, x, y, 0x0F); }},
        {"memory FFh in plane 1",
         [](pc::Machine& pc, uint16_t x, uint16_t y) { set_byte_of_pixel(pc, x, y, 0x02); }},
    };
    const std::vector<PixelStep> mono_steps = {
        {"01h", write(0x01)},
        {"01h then 81h", twice(0x01, 0x81)},
        {"81h on 0", write(0x81)},
        {"81h twice", twice(0x81, 0x81)},
        {"0Fh", write(0x0F)},
        {"3Ch", write(0x3C)},
        {"memory FFh",
         [](pc::Machine& pc, uint16_t x, uint16_t y) { set_byte_of_pixel(pc, x, y, 0x0F); }},
    };
    struct Case {
        uint8_t mode;
        const std::vector<PixelStep>* steps;
        std::vector<uint8_t> read_back;
    };
    // Mode 19 has no planes, so its table stops before the plane-1 step.
    const Case cases[] = {
        {pc::MODE_EGA_320, &planar_steps, {0x05, 0x0A, 0x0F, 0x00, 0x0F, 0x0C, 0x0F, 0x02}},
        {pc::MODE_EGA_640, &planar_steps, {0x05, 0x0A, 0x0F, 0x00, 0x0F, 0x0C, 0x0F, 0x02}},
        {pc::MODE_EGA_350, &planar_steps, {0x05, 0x0A, 0x0F, 0x00, 0x0F, 0x0C, 0x0F, 0x02}},
        {pc::MODE_MONO_480, &mono_steps, {0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01}},
        {pc::MODE_VGA_256, &planar_steps, {0x05, 0x8F, 0x8F, 0x8F, 0x0F, 0x3C, 0xFF}},
    };
    for (const auto& c : cases) {
        test::TestMachine tm;
        pc::bios::set_video_mode(tm.pc, c.mode);
        for (size_t i = 0; i < c.read_back.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << int{c.mode} << ": " << (*c.steps)[i].what);
            const auto x = static_cast<uint16_t>(17 + 9 * i);
            const auto y = static_cast<uint16_t>(3 + 5 * i);
            (*c.steps)[i].act(tm.pc, x, y);
            EXPECT_EQ(pc::bios::read_pixel(tm.pc, 0, x, y), c.read_back[i]);
            if (i < 6) { // the steps through 0Ch touch no other pixel
                for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    EXPECT_EQ(pc::bios::read_pixel(tm.pc, 0, static_cast<uint16_t>(x + dx),
                                                   static_cast<uint16_t>(y + dy)),
                              0);
                }
            }
        }
    }
}

TEST(BiosTest, PixelServicesOffTheScreenTouchNothing) {
    for (const uint8_t mode : GRAPHICS_MODES) {
        SCOPED_TRACE(testing::Message() << "mode " << int{mode});
        test::TestMachine tm;
        pc::bios::set_video_mode(tm.pc, mode);
        const auto& info = tm.pc.video.info();
        const auto width = static_cast<uint16_t>(info.width);
        const auto height = static_cast<uint16_t>(info.height);
        for (const auto& [x, y] : {std::pair<uint16_t, uint16_t>{width, 0},
                                   {0, height},
                                   {0xFFFF, 0xFFFF},
                                   {width, height}}) {
            pc::bios::write_pixel(tm.pc, 0, x, y, 0x0F);
            EXPECT_EQ(pc::bios::read_pixel(tm.pc, 0, x, y), 0);
        }
        for (int k = 0; k < 4; ++k) {
            const auto plane = tm.pc.video.plane(k);
            EXPECT_EQ(std::count(plane.begin(), plane.end(), 0), pc::PLANE_SIZE_BYTES);
        }
    }
}

// Control characters of the teletype move the cursor (or ring) and draw nothing.
TEST(BiosTest, TeletypeControlCharactersOnlyMoveTheCursorOrRing) {
    struct Case {
        const char* bytes;
        int row, column; // where the cursor starts
        int end_row, end_column;
        unsigned bells;
    };
    const Case cases[] = {
        {"\r", 4, 9, 4, 0, 0},        {"\n", 4, 9, 5, 9, 0},     {"\b", 4, 9, 4, 8, 0},
        {"\b", 4, 0, 4, 0, 0},        {"\b\b\b", 6, 1, 6, 0, 0}, {"\a", 4, 9, 4, 9, 1},
        {"\a\a\r\n", 2, 30, 3, 0, 2},
    };
    for (const uint8_t mode : {pc::MODE_TEXT_3, pc::MODE_EGA_350, pc::MODE_MONO_480}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << int{mode} << ", bytes "
                                            << testing::PrintToString(std::string(c.bytes))
                                            << " from " << c.row << "," << c.column);
            test::TestMachine tm;
            auto& video = tm.pc.video;
            pc::bios::set_video_mode(tm.pc, mode);
            fill_cells(video);
            fill_pattern(video);
            const auto before_cells = cells(video);
            const auto before_pixels = pixels(video);
            pc::bios::set_cursor(tm.pc, static_cast<uint16_t>(c.row),
                                 static_cast<uint16_t>(c.column));
            for (const char* p = c.bytes; *p != 0; ++p) {
                pc::bios::teletype(tm.pc, static_cast<uint8_t>(*p), 0x0F);
            }
            EXPECT_EQ(video.cursor_row, c.end_row);
            EXPECT_EQ(video.cursor_column, c.end_column);
            EXPECT_EQ(tm.pc.bells(), c.bells);
            EXPECT_TRUE(same(cells(video), before_cells));
            EXPECT_TRUE(pixels(video) == before_pixels);
        }
    }
}

TEST(BiosTest, TeletypeBackspaceDoesNotEraseAndTheNextCharacterOverwrites) {
    test::TestMachine tm;
    auto& video = tm.pc.video;
    pc::bios::set_cursor(tm.pc, 3, 10);
    for (const uint8_t c : {uint8_t{'A'}, uint8_t{'B'}, pc::bios::BACKSPACE}) {
        pc::bios::teletype(tm.pc, c);
    }
    EXPECT_EQ(video.cell(3, 11).character, 'B');
    EXPECT_EQ(video.cursor_column, 11);
    pc::bios::teletype(tm.pc, 'C');
    EXPECT_EQ(video.cell(3, 10).character, 'A');
    EXPECT_EQ(video.cell(3, 11).character, 'C');
}

// A character in the last column moves the cursor to the start of the next row. Text modes
// keep the cell's attribute.
TEST(BiosTest, TeletypeWrapsAfterTheLastColumn) {
    for (const uint8_t mode : {pc::MODE_TEXT_2, pc::MODE_TEXT_3, pc::MODE_EGA_320, pc::MODE_EGA_640,
                               pc::MODE_EGA_350, pc::MODE_MONO_480, pc::MODE_VGA_256}) {
        SCOPED_TRACE(testing::Message() << "mode " << int{mode});
        test::TestMachine tm;
        auto& video = tm.pc.video;
        pc::bios::set_video_mode(tm.pc, mode);
        const int last = video.info().text_columns - 1;
        video.cell(2, last).attribute = 0x4E;
        const auto before = pixels(video);
        pc::bios::set_cursor(tm.pc, 2, static_cast<uint16_t>(last));
        pc::bios::teletype(tm.pc, 'W', 0x01);
        EXPECT_EQ(video.cursor_row, 3);
        EXPECT_EQ(video.cursor_column, 0);
        if (video.info().kind == ModeKind::text) {
            EXPECT_EQ(video.cell(2, last).character, 'W');
            EXPECT_EQ(video.cell(2, last).attribute, 0x4E);
        } else {
            expect_cells_drawn(tm.pc, before, {{2, last}}, 'W', 0x01);
        }
    }
}

// Below the last text row the screen moves up one row; the new row is blank in the attribute
// of the cell under the cursor.
TEST(BiosTest, TeletypeScrollsTheTextScreenWithTheAttributeAtTheCursor) {
    struct Case {
        uint8_t character;
        int column; // of the cursor on the last row
        int end_column;
        uint8_t new_row_attribute;
    };
    // A line feed keeps the column; a wrap has put the cursor in column 0 when the row goes.
    const Case cases[] = {{'\n', 10, 10, 0x2C}, {'X', 79, 0, 0x4E}};
    for (const uint8_t mode : {pc::MODE_TEXT_2, pc::MODE_TEXT_3}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << int{mode} << ", character " << int{c.character});
            test::TestMachine tm;
            auto& video = tm.pc.video;
            pc::bios::set_video_mode(tm.pc, mode);
            fill_cells(video);
            for (int column = 0; column < 80; ++column) {
                video.cell(24, column).attribute = 0x4E;
            }
            video.cell(24, 10).attribute = 0x2C;
            pc::bios::set_cursor(tm.pc, 24, static_cast<uint16_t>(c.column));
            pc::bios::teletype(tm.pc, c.character);
            EXPECT_EQ(video.cursor_row, 24);
            EXPECT_EQ(video.cursor_column, c.end_column);
            for (int column = 0; column < 80; ++column) {
                EXPECT_EQ(video.cell(24, column).character, ' ') << column;
                EXPECT_EQ(video.cell(24, column).attribute, c.new_row_attribute) << column;
            }
            // Row 23 now holds the old row 24, with the character just written.
            EXPECT_EQ(video.cell(23, 10).attribute, 0x2C);
            EXPECT_EQ(video.cell(23, 11).attribute, 0x4E);
            if (c.character == 'X') {
                EXPECT_EQ(video.cell(23, 79).character, 'X');
            }
            // Row 0 now holds the old row 1.
            EXPECT_EQ(video.cell(0, 0).character, '!' + 80 % 90);
            EXPECT_EQ(video.cell(0, 0).attribute, 0x11);
        }
    }
}

// In a graphics mode the grid moves up one text row and the new row is colour 0. Mode 17 has
// 30 rows: a line feed on row 24 only moves the cursor.
TEST(BiosTest, TeletypeScrollsGraphicsGridsWithColour0AtTheirLastRow) {
    struct Case {
        uint8_t mode;
        int row;
        bool scrolls;
    };
    const Case cases[] = {{pc::MODE_EGA_320, 24, true},   {pc::MODE_EGA_640, 24, true},
                          {pc::MODE_EGA_350, 24, true},   {pc::MODE_MONO_480, 29, true},
                          {pc::MODE_MONO_480, 24, false}, {pc::MODE_VGA_256, 24, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int{c.mode} << ", row " << c.row);
        test::TestMachine tm;
        auto& video = tm.pc.video;
        pc::bios::set_video_mode(tm.pc, c.mode);
        fill_pattern(video);
        const auto before = pixels(video);
        pc::bios::set_cursor(tm.pc, static_cast<uint16_t>(c.row), 5);
        pc::bios::teletype(tm.pc, '\n', 0x0F);
        EXPECT_EQ(video.cursor_row, c.scrolls ? c.row : c.row + 1);
        EXPECT_EQ(video.cursor_column, 5);
        const auto& info = video.info();
        const int shift = c.scrolls ? info.cell_height : 0;
        int wrong = 0;
        for (int y = 0; y < info.height && wrong < 5; ++y) {
            for (int x = 0; x < info.width && wrong < 5; ++x) {
                const uint8_t expected =
                    y + shift >= info.height
                        ? 0
                        : before[static_cast<size_t>(y + shift) * info.width + x];
                if (video.pixel(x, y) != expected) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << "," << y;
                }
            }
        }
    }
}

// 10h/12h: the registers take the values at once, each & 3Fh; the next mode set loads the
// default colours again.
TEST(BiosTest, DacBlockTakesEffectAtOnceMaskedTo6BitsUntilTheNextModeSet) {
    test::TestMachine tm;
    pc::bios::set_video_mode(tm.pc, pc::MODE_VGA_256);
    std::vector<uint8_t> table(768);
    for (size_t i = 0; i < 256; ++i) {
        table[3 * i] = static_cast<uint8_t>(i);
        table[3 * i + 1] = static_cast<uint8_t>(0x40 + i / 4);
        table[3 * i + 2] = static_cast<uint8_t>(255 - i);
    }
    table[0] = 0x40;
    table[1] = 0x7F;
    table[2] = 0xFF;
    pc::bios::set_dac_block(tm.pc, 0, 256, table);
    const auto& dac = tm.pc.video.dac();
    EXPECT_EQ(dac[0].red, 0x00);
    EXPECT_EQ(dac[0].green, 0x3F);
    EXPECT_EQ(dac[0].blue, 0x3F);
    const pc::Frame frame = pc::render_frame(tm.pc);
    for (size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(dac[i].red, table[3 * i] & 0x3F) << i;
        EXPECT_EQ(dac[i].green, table[3 * i + 1] & 0x3F) << i;
        EXPECT_EQ(dac[i].blue, table[3 * i + 2] & 0x3F) << i;
        EXPECT_EQ(frame.palette[i].r, pc::dac_to_8bit(dac[i].red)) << i;
    }
    pc::bios::set_video_mode(tm.pc, pc::MODE_VGA_256);
    EXPECT_EQ(dac[0x20].red, 0x00);
    EXPECT_EQ(dac[0x20].green, 0x00);
    EXPECT_EQ(dac[0x20].blue, 0x3F);
}

TEST(BiosTest, DacBlockStopsAtTheLastRegisterAndAtTheEndOfTheTable) {
    test::TestMachine tm;
    pc::bios::set_video_mode(tm.pc, pc::MODE_VGA_256);
    const auto defaults = tm.pc.video.dac();
    const std::vector<uint8_t> ten(30, 0x21);
    pc::bios::set_dac_block(tm.pc, 250, 10, ten); // six registers are left from 250
    const std::vector<uint8_t> two(6, 0x12);
    pc::bios::set_dac_block(tm.pc, 0, 256, two); // a table for two registers only
    const auto& dac = tm.pc.video.dac();
    for (int i = 0; i < 256; ++i) {
        const uint8_t expected = i >= 250 ? 0x21 : i < 2 ? 0x12 : defaults[i].red;
        EXPECT_EQ(dac[i].red, expected) << i;
    }
}

// 16h/00h hands over the keys of the original keyboard unchanged, turns the enhanced
// keyboard's grey keys into their keypad twins and skips F11.
TEST(BiosTest, ReadKeyTranslatesEnhancedKeysAndSkipsF11) {
    const std::pair<uint16_t, uint16_t> cases[] = {
        {0x3B00, 0x3B00}, {0x4B00, 0x4B00}, {0x1E61, 0x1E61}, {0x1C0D, 0x1C0D},
        {0x011B, 0x011B}, {0x4B34, 0x4B34}, {0x4BE0, 0x4B00}, {0xE00D, 0x1C0D},
    };
    for (const auto& [stored, returned] : cases) {
        test::TestMachine tm;
        tm.type({stored});
        EXPECT_EQ(pc::bios::read_key(tm.pc), returned) << std::hex << stored;
    }
    test::TestMachine tm;
    tm.type({0x8500, 0x3C00});
    EXPECT_EQ(pc::bios::read_key(tm.pc), 0x3C00);
}

} // namespace
