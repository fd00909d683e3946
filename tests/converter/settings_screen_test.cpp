// The converter screen pixel for pixel against a screen laid out here from its texts, frames
// and swatches; the text frames in every style; the swatches through the Map Mask; the
// picture height the mode switch sets.
#include "converter/settings_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "converter/answers.h"
#include "converter/converter.h"
#include "converter/screen_primitives.h"
#include "pc/bios.h"
#include "support/dialog_support.h"
#include "support/test_machine.h"

namespace {

// Expected text is drawn in this one colour, so the pixel comparison checks the colour of the text
// as well as its shape.
constexpr uint8_t WHITE = 0x0F;

// A failing row of a table is named by its label.
using test::operator<<;

// The number of pixels in which two mode-16 screens differ, and the first of them.
std::string screen_difference(const pc::Machine& got, const pc::Machine& want) {
    int wrong = 0;
    std::string first;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The && lets wrong++ run only for a pixel that differs, so it counts each difference,
            // and its old value is 0 just once, which picks the first one for the message.
            if (got.video.pixel(x, y) != want.video.pixel(x, y) && wrong++ == 0) {
                // A character cell is 8 pixels wide and 14 high, so x 590, y 43 is reported as row
                // 3, column 73.
                first = " first at x " + std::to_string(x) + ", y " + std::to_string(y) + " (row " +
                        std::to_string(y / 14) + ", column " + std::to_string(x / 8) + ")";
            }
        }
    }
    // An empty string means the screens are equal; callers compare with "" so that a failure
    // prints the count and the place.
    return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ;" + first;
}

// Each byte of the text is one character code and takes one cell. The text does not wrap here, so
// it has to fit in its row.
void put(pc::Machine& pc, int row, int column, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        pc::bios::draw_graphics_char(pc, row, column + static_cast<int>(i),
                                     static_cast<uint8_t>(text[i]), WHITE);
    }
}

// Width and height include the border: the 23 by 18 frame at row 7, column 0 ends at column 22 and
// row 24, the last row of the screen. The edges stop short of the corners, which are put
// separately, so both sizes must be at least 2.
void double_frame(pc::Machine& pc, int row, int column, int width, int height) {
    const int right = column + width - 1, bottom = row + height - 1;
    for (int c = column + 1; c < right; ++c) {
        put(pc, row, c, "\xCD");
        put(pc, bottom, c, "\xCD");
    }
    for (int r = row + 1; r < bottom; ++r) {
        put(pc, r, column, "\xBA");
        put(pc, r, right, "\xBA");
    }
    put(pc, row, column, "\xC9");
    put(pc, row, right, "\xBB");
    put(pc, bottom, right, "\xBC");
    put(pc, bottom, column, "\xC8");
}

// Sets single pixels with no regard to byte columns, which makes it an independent measure for the
// swatches the converter draws. The right and bottom limits are excluded.
void fill(pc::Machine& pc, int x0, int y0, int width, int height, uint8_t colour) {
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            pc.video.set_pixel(x, y, colour);
        }
    }
}

// The converter screen as it must look, built straight from its layout.
struct Layout {
    std::string input_name, output_name; // as the fields show them
    int output_mode;
    // Must hold at least four entries, as draw_expected reads 0 to 3 unchecked. These are the
    // colours as seen, so a map entry of 0x2A is listed as 10.
    std::vector<uint8_t> swatches; // the colours the four swatches show
};

void draw_expected(pc::Machine& pc, const Layout& layout) {
    // The mode comes first because everything after it is drawn as pixels of the 640 by 350
    // screen.
    pc::bios::set_video_mode(pc, pc::MODE_EGA_350);
    put(pc, 0, 0, "IMAGE CONVERTER");
    put(pc, 0, 62, "Kelvadrine, QTX");
    double_frame(pc, 1, 0, 80, 6);
    put(pc, 2, 2, "Current settings:");
    put(pc, 3, 2, "Input file: ");
    put(pc, 3, 40, " Mode: 5");
    put(pc, 3, 60, "Colors:");
    for (int n = 0; n < 4; ++n) {
        put(pc, 2 + n, 68, std::to_string(n) + " -->");
        // Columns 73-77 of rows 2-5, one line below each row's top.
        fill(pc, 73 * 8, (2 + n) * 14 + 1, 40, 10, layout.swatches[n]);
    }
    put(pc, 4, 2, "Output file: ");
    put(pc, 4, 40, " Mode: " + std::to_string(layout.output_mode));
    double_frame(pc, 7, 0, 23, 18);
    const char* menu[] = {
        "I  Input file",    "F  File image",    "O  Output file", "M  Output file mode",
        "C  Change colors", "D  Display image", "Q  Quit"};
    // The entries stand on every second row, 8 to 20, which leaves row 23 for the prompt and row
    // 24 for the frame's bottom edge.
    for (int i = 0; i < 7; ++i) {
        put(pc, 8 + 2 * i, 2, menu[i]);
    }
    put(pc, 23, 1, "[ ] Enter selection");
    // A name of 19 characters, the longest in the tables, ends at column 35 and so stays clear of
    // the mode text at column 40.
    put(pc, 3, 17, layout.input_name);
    put(pc, 4, 17, layout.output_name);
}

TEST(ConverterScreen, AtStartShowsEveryTextFrameAndTheSwatchesOfTheInitialMap) {
    test::TestMachine tm; // no keys: the run ends at the first key wait
    EXPECT_THROW(converter::run_imgconv(tm.pc), pc::ProgramEnded);
    // Checked before the pixels, since the comparison assumes a screen of 640 by 350.
    ASSERT_EQ(tm.pc.video.mode(), pc::MODE_EGA_350);
    test::TestMachine want;
    // The state before any input: neither name set, output mode 13 and the colours 0, 3, 5 and 15.
    draw_expected(want.pc, {"", "", 13, {0, 3, 5, 15}});
    EXPECT_EQ(screen_difference(tm.pc, want.pc), "");
    EXPECT_EQ(tm.pc.video.cursor_row, 23);
    EXPECT_EQ(tm.pc.video.cursor_column, 3);
}

// What is set and what must be seen are kept apart, because a blank-led name and the high bits of
// a colour do not reach the screen.
struct SettingsRow {
    std::string label;
    std::string input_name, output_name;
    int16_t output_mode;
    std::vector<uint8_t> colour_map;
    Layout shown;
};

class ConverterScreenSettings : public testing::TestWithParam<SettingsRow> {};

// No video mode is set here, so the screens match only if draw_main_screen switches the mode
// itself.
TEST_P(ConverterScreenSettings, ShowsTheSettingsInTheirFields) {
    const SettingsRow& row = GetParam();
    test::TestMachine tm;
    converter::Converter app(tm.pc);
    converter::set_name(app.input_name, row.input_name);
    converter::set_name(app.output_name, row.output_name);
    app.output_mode = row.output_mode;
    std::copy(row.colour_map.begin(), row.colour_map.end(), app.colour_map.begin());
    converter::draw_main_screen(app);
    test::TestMachine want;
    draw_expected(want.pc, row.shown);
    EXPECT_EQ(screen_difference(tm.pc, want.pc), "");
}

// In the row with high bits, 17 is 0x11 and shows as 1, 0xF0 as 0, 0x2A as 10 and 0xFF as 15.
INSTANTIATE_TEST_SUITE_P(
    Fields, ConverterScreenSettings,
    testing::Values(
        SettingsRow{"Names",
                    "SPACE.CGA",
                    "space.pcx",
                    16,
                    {1, 2, 4, 8},
                    {"SPACE.CGA", "space.pcx", 16, {1, 2, 4, 8}}},
        // Only bits 0-3 of an entry show.
        SettingsRow{
            "HighBitsOfAColour", "", "", 14, {17, 0xF0, 0x2A, 0xFF}, {"", "", 14, {1, 0, 10, 15}}},
        // A blank first means not set: the field stays empty, the rest is not shown either.
        SettingsRow{
            "BlankLedName", " pic", "a b", 13, {0, 3, 5, 15}, {"", "a b", 13, {0, 3, 5, 15}}},
        SettingsRow{"NineteenCharacters",
                    "abcdefghijklmnopqrs",
                    "abcdefghijklmno.pcx",
                    13,
                    {0, 3, 5, 15},
                    {"abcdefghijklmnopqrs", "abcdefghijklmno.pcx", 13, {0, 3, 5, 15}}}),
    test::CaseName());

// Frames drawn in text mode 3, where each cell's character can be read back.
struct FrameRow {
    std::string label;
    pc::FrameStyle style;
    int16_t width, height;
    uint16_t row, column;
    std::vector<std::string> cells; // the cells from (row, column) on, "" for none
    bool over_double_frame = false; // drawn over a double frame of the same size
};

class FrameAtCursor : public testing::TestWithParam<FrameRow> {};

TEST_P(FrameAtCursor, DrawsTheStyleFromTheCursorCell) {
    const FrameRow& row = GetParam();
    test::TestMachine tm;
    if (row.over_double_frame) {
        converter::move_cursor(tm.pc, row.row, row.column);
        converter::frame_at_cursor(tm.pc, pc::FrameStyle::double_line, row.width, row.height);
    }
    // The cursor is placed again so that the second frame starts at the same cell wherever the
    // first one left it.
    converter::move_cursor(tm.pc, row.row, row.column);
    converter::frame_at_cursor(tm.pc, row.style, row.width, row.height);
    // The whole screen is read, not just the frame, so a character written outside it fails the
    // test too.
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            const int dr = r - row.row, dc = c - row.column;
            // The order matters: dr is checked against the number of rows before cells[dr] is
            // read.
            const bool inside = dr >= 0 && dr < static_cast<int>(row.cells.size()) && dc >= 0 &&
                                dc < static_cast<int>(row.cells[dr].size());
            // Frame characters lie above 0x7F and are negative where char is signed; the cast
            // gives '\xBA' the value 0xBA that the cell holds.
            const auto want = static_cast<uint8_t>(inside ? row.cells[dr][dc] : ' ');
            ASSERT_EQ(tm.pc.video.cell(r, c).character, want) << "row " << r << ", column " << c;
        }
    }
}

// One string of one character per row, the shape that cells needs for a vertical line.
std::vector<std::string> column_of(char character, int height) {
    return std::vector<std::string>(height, std::string(1, character));
}

// A height of 0 is expected to give the same horizontal line as a height of 1, while a width of 0
// draws nothing. The blank frame has no cells listed, so every cell must be a space again after
// the double frame.
INSTANTIATE_TEST_SUITE_P(
    Styles, FrameAtCursor,
    testing::Values(
        FrameRow{"VerticalLine", pc::FrameStyle::double_line, 1, 18, 3, 10, column_of('\xBA', 18)},
        FrameRow{
            "HorizontalLine", pc::FrameStyle::double_line, 80, 1, 5, 0, {std::string(80, '\xCD')}},
        FrameRow{"HorizontalWhenHeightIsZero",
                 pc::FrameStyle::single_line,
                 3,
                 0,
                 5,
                 4,
                 {"\xC4\xC4\xC4"}},
        FrameRow{"NothingForWidthZero", pc::FrameStyle::double_line, 0, 1, 5, 4, {}},
        FrameRow{"Single",
                 pc::FrameStyle::single_line,
                 4,
                 3,
                 2,
                 5,
                 {"\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9"}},
        FrameRow{"Double",
                 pc::FrameStyle::double_line,
                 3,
                 4,
                 20,
                 77,
                 {"\xC9\xCD\xBB", "\xBA \xBA", "\xBA \xBA", "\xC8\xCD\xBC"}},
        FrameRow{"Solid", pc::FrameStyle::solid, 3, 2, 0, 0, {"\xDB\xDB\xDB", "\xDB\xDB\xDB"}},
        FrameRow{"BlankErasesAFrame", pc::FrameStyle::blank, 5, 4, 6, 30, {}, true}),
    test::CaseName());

// A swatch starts on a byte boundary, so left is x rounded down to a multiple of 8: 590 gives 584,
// and 7 gives 0.
struct SwatchRow {
    std::string label;
    uint16_t x, y;
    uint8_t colour, background;
    int left; // the first pixel column covered
};

class DrawSwatch : public testing::TestWithParam<SwatchRow> {};

TEST_P(DrawSwatch, Fills40By10PixelsWithTheLowBitsOfTheColour) {
    const SwatchRow& row = GetParam();
    test::TestMachine tm;
    pc::bios::set_video_mode(tm.pc, pc::MODE_EGA_350);
    // The background shows whether planes are cleared as well as set: colour 0 over 15 has to
    // clear all four, and 10 over 9 has to clear one and set another.
    fill(tm.pc, 0, 0, 640, 350, row.background);
    converter::draw_swatch(tm.pc, row.x, row.y, row.colour);
    int wrong = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool covered = x >= row.left && x < row.left + 40 && y >= row.y && y < row.y + 10;
            // Only the low four bits count, so 0x1A must read back as 10; pixels outside the
            // swatch must keep the background.
            const uint8_t want = covered ? row.colour & 0x0F : row.background;
            // Differences are counted and checked once, which avoids a message for each of the
            // 224,000 pixels.
            wrong += tm.pc.video.pixel(x, y) != want ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(tm.pc.video.map_mask(), 0) << "no plane is left enabled";
}

INSTANTIATE_TEST_SUITE_P(Swatches, DrawSwatch,
                         testing::Values(SwatchRow{"MapEntryOne", 590, 43, 0x1A, 9, 584},
                                         SwatchRow{"BlackOverWhite", 590, 114, 0, 15, 584},
                                         SwatchRow{"ByteAligned", 0, 0, 7, 0, 0},
                                         SwatchRow{"LastLines", 7, 340, 0xFF, 6, 0}),
                         test::CaseName());

TEST(SetDisplayMode, SetsThePictureHeightOfTheEgaModesOnly) {
    struct Row {
        int16_t mode, height_before, height_after;
    };
    // For modes 13, 14 and 16 the height before differs from the one expected, so a missing change
    // is seen. Mode 2 is tried with both heights, to show that it keeps whichever was there.
    for (const Row row : {Row{13, 350, 200}, Row{14, 350, 200}, Row{16, 200, 350}, Row{2, 350, 350},
                          Row{2, 200, 200}}) {
        test::TestMachine tm;
        converter::Converter app(tm.pc);
        app.picture_height = row.height_before;
        // Moved off the corner first, so that finding it at 0, 0 afterwards proves the mode switch
        // put it there.
        pc::bios::set_cursor(tm.pc, 5, 5);
        converter::set_display_mode(app, row.mode);
        EXPECT_EQ(tm.pc.video.mode(), row.mode);
        EXPECT_EQ(app.picture_height, row.height_after) << "mode " << row.mode;
        // Neither position is negative, so the sum is 0 only when both are.
        EXPECT_EQ(tm.pc.video.cursor_row + tm.pc.video.cursor_column, 0);
    }
}

} // namespace
