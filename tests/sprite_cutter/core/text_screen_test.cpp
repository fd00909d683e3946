// The text screen layer: frames and lines of each shape and style, text in an attribute, the
// key codes of get_key, and the areas the dialogs blank.
#include "sprite_cutter/core/text_screen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "pc/bios.h"
#include "support/test_machine.h"

namespace {

using sprite_cutter::ATTR_NORMAL;
constexpr auto SOLID_STYLE = pc::FrameStyle::solid;
constexpr auto SINGLE_LINE = pc::FrameStyle::single_line;
constexpr auto DOUBLE_LINE = pc::FrameStyle::double_line;
constexpr auto BLANK_STYLE = pc::FrameStyle::blank;

// A screen in mode 2 whose every cell has a character and attribute of its own, so that
// whatever an operation touches shows.
struct TextMachine {
    // The mode is set before the cells are filled, since setting a text mode normally clears the
    // screen and would wipe the pattern.
    TextMachine() {
        pc::bios::set_video_mode(tm.pc, pc::MODE_TEXT_2);
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                // Letters step by one along rows and columns, and attributes run from 0x20 to 0xEF
                // before they repeat. Cell (1, 0) gets 'b' and 0x20 + 80 = 0x70. No cell starts as
                // a space or a frame character, so a cell that was not blanked or drawn shows.
                tm.pc.video.cell(row, column) =
                    pc::Cell{static_cast<uint8_t>('a' + (row + column) % 26),
                             static_cast<uint8_t>(0x20 + (row * 80 + column) % 0xD0)};
            }
        }
        // Taken last, so it holds the finished pattern that expect_cells starts from.
        before = cells();
    }
    // Goes row by row, so cell (row, column) is at index row * 80 + column, which expect_cells
    // relies on.
    std::vector<pc::Cell> cells() const {
        std::vector<pc::Cell> out;
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                out.push_back(tm.pc.video.cell(row, column));
            }
        }
        return out;
    }
    pc::Machine& pc() { return tm.pc; }

    test::TestMachine tm;
    std::vector<pc::Cell> before;
};

struct Changed {
    int row, column;
    uint8_t character;
    // An int, so that -1 lies outside the 256 values an attribute byte can have.
    int attribute = -1; // -1: the attribute stays as it was
};

// Every cell is as before except the listed ones.
void expect_cells(const TextMachine& m, const std::vector<Changed>& changed) {
    auto expected = m.before;
    for (const auto& c : changed) {
        expected[c.row * 80 + c.column].character = c.character;
        if (c.attribute >= 0) {
            expected[c.row * 80 + c.column].attribute = static_cast<uint8_t>(c.attribute);
        }
    }
    const auto got = m.cells();
    int wrong = 0;
    // Stops after 8 wrong cells, so that a wholly wrong screen does not bury the report.
    for (size_t i = 0; i < got.size() && wrong < 8; ++i) {
        if (got[i].character != expected[i].character ||
            got[i].attribute != expected[i].attribute) {
            ++wrong;
            // The braces turn the bytes into numbers; a uint8_t would be printed as a character.
            ADD_FAILURE() << "cell " << i / 80 << "," << i % 80 << " holds "
                          << int{got[i].character} << "/" << int{got[i].attribute} << ", expected "
                          << int{expected[i].character} << "/" << int{expected[i].attribute};
        }
    }
}

// The cells of a frame as its shape says: corners, edges, or a line when width or height is 1.
std::vector<Changed> frame_cells(const uint8_t set[6], int width, int height, int row, int column) {
    const uint8_t vertical = set[0], horizontal = set[1];
    std::vector<Changed> cells;
    // Needs a height above 1, so a 1 x 1 frame falls through to the next case and is one
    // horizontal character.
    if (width == 1 && height > 1) {
        for (int i = 0; i < height; ++i) {
            cells.push_back({row + i, column, vertical});
        }
        return cells;
    }
    if (height <= 1) {
        for (int i = 0; i < width; ++i) {
            cells.push_back({row, column + i, horizontal});
        }
        return cells;
    }
    // The last row and column belong to the frame: 3 x 3 at 10,20 ends at row 12 and column 22.
    // Its edges without the corners are then one cell each; at 2 x 2 both loops below do nothing
    // and the corners remain.
    const int bottom = row + height - 1, right = column + width - 1;
    for (int c = column + 1; c < right; ++c) {
        cells.push_back({row, c, horizontal});
        cells.push_back({bottom, c, horizontal});
    }
    for (int r = row + 1; r < bottom; ++r) {
        cells.push_back({r, column, vertical});
        cells.push_back({r, right, vertical});
    }
    cells.push_back({row, column, set[2]});
    cells.push_back({row, right, set[3]});
    cells.push_back({bottom, right, set[4]});
    cells.push_back({bottom, column, set[5]});
    return cells;
}

constexpr uint8_t SOLID[6] = {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB};
constexpr uint8_t SINGLE[6] = {0xB3, 0xC4, 0xDA, 0xBF, 0xD9, 0xC0};
constexpr uint8_t DOUBLE[6] = {0xBA, 0xCD, 0xC9, 0xBB, 0xBC, 0xC8};
constexpr uint8_t BLANK[6] = {0x20, 0x20, 0x20, 0x20, 0x20, 0x20};

// Each shape in its style: the frame's cells and nothing else, attributes kept, and the cursor
// on the last cell drawn (a frame ends going up its left edge).
TEST(TextScreenTest, DrawFrameDrawsEachShapeAndStyleAndEndsOnTheLastCell) {
    const struct {
        pc::FrameStyle style;
        int16_t width, height, row, column;
        const uint8_t* set;
        // A frame drawn up its left edge ends just below its top left corner, at row + 1. For 2 x
        // 2 at 3,4 that is 4,4, the bottom left corner. A vertical line ends on its last row, 2 +
        // 5 - 1 = 6, and a horizontal one on its last column, 10 + 5 - 1 = 14.
        int end_row, end_column;
    } cases[] = {
        {DOUBLE_LINE, 80, 25, 0, 0, DOUBLE, 1, 0}, // the whole screen's edges
        {SINGLE_LINE, 2, 2, 3, 4, SINGLE, 4, 4},   // corners only
        {SINGLE_LINE, 1, 5, 2, 10, SINGLE, 6, 10}, // a vertical line, downwards
        {SINGLE_LINE, 5, 1, 2, 10, SINGLE, 2, 14}, // a horizontal line
        {SINGLE_LINE, 1, 1, 7, 7, SINGLE, 7, 7},   // one horizontal character
        {BLANK_STYLE, 3, 3, 10, 20, BLANK, 11, 20}, {SOLID_STYLE, 4, 3, 20, 70, SOLID, 21, 70},
        {DOUBLE_LINE, 3, 2, 5, 5, DOUBLE, 6, 5},    {DOUBLE_LINE, 31, 10, 1, 49, DOUBLE, 2, 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(c.style) << ", " << c.width
                                        << " x " << c.height << " at " << c.row << "," << c.column);
        // Each case needs a fresh screen, as a frame left by the case before would count as a
        // stray change.
        TextMachine m;
        sprite_cutter::draw_frame(m.pc(), c.style, c.width, c.height, c.row, c.column);
        expect_cells(m, frame_cells(c.set, c.width, c.height, c.row, c.column));
        EXPECT_EQ(m.pc().video.cursor_row, c.end_row);
        EXPECT_EQ(m.pc().video.cursor_column, c.end_column);
    }
}

TEST(TextScreenTest, WholeScreenDoubleFrameHasItsCornersAtTheScreenCorners) {
    TextMachine m;
    sprite_cutter::draw_frame(m.pc(), DOUBLE_LINE, 80, 25, 0, 0);
    const auto& video = m.pc().video;
    EXPECT_EQ(video.cell(0, 0).character, 0xC9);
    EXPECT_EQ(video.cell(0, 79).character, 0xBB);
    EXPECT_EQ(video.cell(24, 79).character, 0xBC);
    EXPECT_EQ(video.cell(24, 0).character, 0xC8);
    // A cell inside the frame keeps its character, so the frame is drawn without filling its
    // middle.
    EXPECT_EQ(video.cell(12, 40).character, m.before[12 * 80 + 40].character);
}

TEST(TextScreenTest, PutHighlightedWritesInTheAttributeAndLeavesTheCursorBehind) {
    TextMachine m;
    sprite_cutter::move_cursor(m.pc(), 6, 60);
    sprite_cutter::put_highlighted(m.pc(), "14", sprite_cutter::ATTR_SELECTED);
    // The attribute is written as a number, so a change of ATTR_SELECTED fails here instead of
    // passing along with the code.
    expect_cells(m, {{6, 60, '1', 0x5F}, {6, 61, '4', 0x5F}});
    EXPECT_EQ(m.pc().video.cursor_row, 6);
    EXPECT_EQ(m.pc().video.cursor_column, 62);
}

TEST(TextScreenTest, PutHighlightedWithAnEmptyTextChangesNothing) {
    TextMachine m;
    sprite_cutter::move_cursor(m.pc(), 9, 33);
    sprite_cutter::put_highlighted(m.pc(), "", sprite_cutter::ATTR_HIGHLIGHT);
    // With no changes listed, the whole screen must equal the snapshot.
    expect_cells(m, {});
    EXPECT_EQ(m.pc().video.cursor_row, 9);
    EXPECT_EQ(m.pc().video.cursor_column, 33);
}

TEST(TextScreenTest, PutTextAndPutSpacesKeepTheAttributesAndZeroSpacesWriteNothing) {
    TextMachine m;
    sprite_cutter::move_cursor(m.pc(), 4, 10);
    // Comes before the text, so that the cursor check at column 10 shows that zero spaces move
    // nothing either.
    sprite_cutter::put_spaces(m.pc(), 0);
    expect_cells(m, {});
    EXPECT_EQ(m.pc().video.cursor_column, 10);
    sprite_cutter::put_text(m.pc(), "ok");
    sprite_cutter::put_spaces(m.pc(), 3);
    // The entries give no attribute, so each cell must still have the one from the pattern. Two
    // letters and three spaces from column 10 leave the cursor at 15.
    expect_cells(m, {{4, 10, 'o'}, {4, 11, 'k'}, {4, 12, ' '}, {4, 13, ' '}, {4, 14, ' '}});
    EXPECT_EQ(m.pc().video.cursor_column, 15);
}

TEST(TextScreenTest, PressAnyKeyAsksAndTakesOneKey) {
    TextMachine m;
    // Two keys are waiting, so that the count at the end can tell one key taken from all keys
    // taken.
    m.tm.type({0x1E61, 0x3B00});
    sprite_cutter::move_cursor(m.pc(), 12, 22);
    sprite_cutter::press_any_key(m.pc());
    // The blank at the end is part of the prompt. Its 27 characters fill columns 22 to 48, and the
    // last of them must be a space on the screen too.
    const std::string prompt = "Press any key to continue. ";
    std::vector<Changed> changed;
    for (size_t i = 0; i < prompt.size(); ++i) {
        changed.push_back({12, 22 + static_cast<int>(i), static_cast<uint8_t>(prompt[i])});
    }
    expect_cells(m, changed);
    EXPECT_EQ(m.tm.keys.keys.size(), 1u);
}

TEST(TextScreenTest, GetKeyGivesTheCharacterCodeOrTheScanCodeTimes256) {
    // A low byte other than 0 is the character and comes back without the scan code, so 0x1E61
    // gives 0x0061. With a low byte of 0 the scan code stays in the high byte. A low byte of 0xE0
    // counts as 0, so 0x4BE0 gives the same code as 0x4B00.
    const std::pair<uint16_t, uint16_t> cases[] = {
        {0x3B00, 0x3B00}, {0x4B00, 0x4B00}, {0x1E61, 0x0061}, {0x1C0D, 0x000D},
        {0x011B, 0x001B}, {0x4B34, 0x0034}, {0x4BE0, 0x4B00}, {0x4400, 0x4400},
    };
    for (const auto& [bios, code] : cases) {
        // A machine of its own per case, so a key left unread can't be taken for the next one.
        test::TestMachine tm;
        tm.type({bios});
        EXPECT_EQ(sprite_cutter::get_key(tm.pc), code) << std::hex << bios;
    }
}

// All four bounds are inclusive. The attribute is given as well, so the cells must change to
// ATTR_NORMAL and not just lose their characters.
std::vector<Changed> blank_window(int top, int bottom, int left, int right) {
    std::vector<Changed> cells;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            cells.push_back({row, column, ' ', ATTR_NORMAL});
        }
    }
    return cells;
}

TEST(TextScreenTest, ClearingTheMessageAndDialogAreasBlanksThemOnly) {
    TextMachine message;
    // Puts the cursor at a known place, so the checks after the clearing can show that it stays
    // there.
    sprite_cutter::move_cursor(message.pc(), 12, 3);
    sprite_cutter::clear_message_area(message.pc());
    // Two rows of 77 columns; columns 0, 1 and 79 must keep their contents.
    expect_cells(message, blank_window(12, 13, 2, 78));
    EXPECT_EQ(message.pc().video.cursor_row, 12);
    EXPECT_EQ(message.pc().video.cursor_column, 3);

    TextMachine dialog;
    sprite_cutter::clear_dialog_area(dialog.pc());
    expect_cells(dialog, blank_window(16, 23, 2, 78));

    TextMachine window;
    // The numbers are top row, height, left column and width: 2 rows from 3 give rows 3-4, and 5
    // columns from 10 give columns 10-14.
    sprite_cutter::clear_window(window.pc(), 3, 2, 10, 5);
    expect_cells(window, blank_window(3, 4, 10, 14));
}

TEST(TextScreenTest, ScrClearBlanksTheWholeScreenInTheAttribute) {
    TextMachine m;
    sprite_cutter::scr_clear(m.pc(), ATTR_NORMAL);
    // All 25 rows of 80 columns, so no cell of the pattern may be left.
    expect_cells(m, blank_window(0, 24, 0, 79));
}

} // namespace
