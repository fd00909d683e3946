// Frames of box characters: each shape in each style, drawn the same through either output,
// which differ only in where they leave the cursor.
#include "pc/text_frame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "pc/bios.h"
#include "support/test_machine.h"

namespace {

using pc::FrameOutput;
using pc::FrameStyle;

// A text screen whose every cell holds a character and attribute of its own.
void fill_cells(pc::Video& video) {
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            video.cell(row, column) = pc::Cell{static_cast<uint8_t>('a' + (row + column) % 26),
                                               static_cast<uint8_t>(0x20 + row * 3 + column % 7)};
        }
    }
}

struct FrameCase {
    FrameStyle style;
    int width, height, row, column;
    std::vector<std::string> cells; // the frame from (row, column) on; '.' where it leaves a cell
    int end_row, end_column;        // the last cell drawn
};

const FrameCase CASES[] = {
    {FrameStyle::double_line,
     3,
     4,
     20,
     70,
     {"\xC9\xCD\xBB", "\xBA.\xBA", "\xBA.\xBA", "\xC8\xCD\xBC"},
     21,
     70},
    {FrameStyle::single_line,
     4,
     3,
     2,
     5,
     {"\xDA\xC4\xC4\xBF", "\xB3..\xB3", "\xC0\xC4\xC4\xD9"},
     3,
     5},
    {FrameStyle::solid, 2, 2, 9, 40, {"\xDB\xDB", "\xDB\xDB"}, 10, 40}, // corners only
    {FrameStyle::blank, 3, 3, 0, 0, {"   ", " . ", "   "}, 1, 0},
    {FrameStyle::double_line, 1, 4, 3, 10, {"\xBA", "\xBA", "\xBA", "\xBA"}, 6, 10}, // downwards
    {FrameStyle::single_line, 5, 1, 7, 60, {"\xC4\xC4\xC4\xC4\xC4"}, 7, 64},
    {FrameStyle::single_line, 3, 0, 7, 60, {"\xC4\xC4\xC4"}, 7, 62}, // height 0 is a line too
    {FrameStyle::double_line, 1, 1, 12, 12, {"\xCD"}, 12, 12},       // one horizontal character
};

class TextFrame : public testing::TestWithParam<FrameOutput> {};

// The frame's cells change character and nothing else does; the cursor is on the last cell
// drawn through the BIOS and one cell further through the DOS console.
TEST_P(TextFrame, DrawsEachShapeAndStyleOverItsCellsOnly) {
    for (const FrameCase& c : CASES) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << " at " << c.row << "," << c.column);
        test::TestMachine tm;
        pc::bios::set_video_mode(tm.pc, pc::MODE_TEXT_3);
        fill_cells(tm.pc.video);
        pc::Video before = tm.pc.video;
        pc::draw_text_frame(tm.pc, c.style, GetParam(), c.row, c.column, c.width, c.height);
        for (int r = 0; r < 25; ++r) {
            for (int col = 0; col < 80; ++col) {
                const int dr = r - c.row, dc = col - c.column;
                const bool drawn = dr >= 0 && dr < static_cast<int>(c.cells.size()) && dc >= 0 &&
                                   dc < static_cast<int>(c.cells[dr].size()) &&
                                   c.cells[dr][dc] != '.';
                const pc::Cell want = drawn ? pc::Cell{static_cast<uint8_t>(c.cells[dr][dc]),
                                                       before.cell(r, col).attribute}
                                            : before.cell(r, col);
                ASSERT_EQ(tm.pc.video.cell(r, col).character, want.character)
                    << "row " << r << ", column " << col;
                ASSERT_EQ(tm.pc.video.cell(r, col).attribute, want.attribute)
                    << "row " << r << ", column " << col;
            }
        }
        const int moved_on = GetParam() == FrameOutput::dos_console ? 1 : 0;
        EXPECT_EQ(tm.pc.video.cursor_row, c.end_row);
        EXPECT_EQ(tm.pc.video.cursor_column, c.end_column + moved_on);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, TextFrame,
                         testing::Values(FrameOutput::bios_character, FrameOutput::dos_console),
                         [](const testing::TestParamInfo<FrameOutput>& output) {
                             return output.param == FrameOutput::bios_character ? "Bios"
                                                                                : "DosConsole";
                         });

// A blank frame over a frame of the same size leaves no box character behind.
TEST(TextFrame, BlankErasesAFrameOfTheSameSize) {
    test::TestMachine tm;
    pc::bios::set_video_mode(tm.pc, pc::MODE_TEXT_3);
    const pc::Video blank = tm.pc.video;
    pc::draw_text_frame(tm.pc, FrameStyle::double_line, FrameOutput::dos_console, 6, 30, 5, 4);
    pc::draw_text_frame(tm.pc, FrameStyle::blank, FrameOutput::dos_console, 6, 30, 5, 4);
    for (int r = 0; r < 25; ++r) {
        for (int col = 0; col < 80; ++col) {
            ASSERT_EQ(tm.pc.video.cell(r, col).character, blank.cell(r, col).character)
                << "row " << r << ", column " << col;
        }
    }
}

} // namespace
