// The sprite cutter's main screen cell by cell, the highlight of the chosen mode, the beep for
// keys without a meaning, the end in text mode 3, and the start without memory for the buffer;
// on a test machine and through the headless runner of the real program.
#include "sprite_cutter/shell/main_menu.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "pc/bios.h"
#include "pc/cp437.h"
#include "sprite_cutter/shell/sprite_cutter.h"
#include "support/test_machine.h"

namespace {

// In a text attribute the high digit is the background and the low digit the foreground: white on
// blue, light green on blue and white on magenta. The values are written out here, so a change of
// the program's own colours makes these tests fail.
constexpr uint8_t NORMAL = 0x1F;
constexpr uint8_t HIGHLIGHT = 0x1A;
constexpr uint8_t SELECTED = 0x5F;

// Key words as the BIOS returns them: the scan code in the high byte and, for function keys, a
// zero character in the low byte.
constexpr uint16_t F1 = 0x3B00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00, F6 = 0x4000, F7 = 0x4100,
                   F8 = 0x4200, F9 = 0x4300, F10 = 0x4400;

// Holds 25 rows of 80 cells, with a cell at row * 80 + column. The arrays start without values, so
// whoever builds a screen must fill all of it before comparing.
struct Screen {
    std::array<uint8_t, 2000> chars;
    std::array<uint8_t, 2000> attrs;

    // Nothing is clipped: text that passes column 79 would run on into the next row.
    void put(int row, int column, const char* text, uint8_t attribute) {
        for (size_t i = 0; i < std::strlen(text); ++i) {
            chars[row * 80 + column + i] = static_cast<uint8_t>(text[i]);
            attrs[row * 80 + column + i] = attribute;
        }
    }
    // A double frame; it keeps the attributes under it.
    void frame(int row, int column, int width, int height) {
        // Both are the last row and column inside the frame, so a frame at column 49 with width 31
        // ends at column 79.
        const int bottom = row + height - 1, right = column + width - 1;
        for (int c = column; c <= right; ++c) {
            chars[row * 80 + c] = chars[bottom * 80 + c] = 0xCD;
        }
        for (int r = row; r <= bottom; ++r) {
            chars[r * 80 + column] = chars[r * 80 + right] = 0xBA;
        }
        // The corners come last because both loops above write side pieces into these four cells.
        chars[row * 80 + column] = 0xC9;
        chars[row * 80 + right] = 0xBB;
        chars[bottom * 80 + right] = 0xBC;
        chars[bottom * 80 + column] = 0xC8;
    }
};

struct Label {
    int mode, row, column;
    const char* digits;
};

// The digits stand nine columns after the start of their menu text: "F3  Mode 13" begins at column
// 51 and its "13" at 60, and the second column of keys begins at 65 with its digits at 74.
constexpr Label LABELS[] = {
    {13, 6, 60, "13"}, {14, 7, 60, "14"}, {16, 8, 60, "16"}, {17, 6, 74, "17"}, {19, 7, 74, "19"},
};

// The main screen, built here cell by cell from its texts and frames, with `mode`'s label
// selected.
Screen main_screen(int mode) {
    Screen s;
    // Everything starts as a normal blank. The frames write characters alone and rely on the
    // attributes set here.
    s.chars.fill(' ');
    s.attrs.fill(NORMAL);
    s.put(0, 5, "SPRIVOX: Sprite Cutter Utility for VGA/EGA Graphics Adapter Modes", HIGHLIGHT);
    // The upper two frames take rows 1 to 10 and leave column 48 free between them. The other two
    // take rows 11 to 14 and 15 to 24, down to the last row.
    s.frame(1, 0, 48, 10);
    s.frame(1, 49, 31, 10);
    s.frame(11, 0, 80, 4);
    s.frame(15, 0, 80, 10);
    struct Piece {
        const char* text;
        bool highlighted;
    };
    // Spaces inside a highlighted piece are highlighted with it, so "F3 " colours three cells.
    // Moving a space into the next piece would change the expected attributes.
    const std::vector<std::pair<int, std::vector<Piece>>> instructions = {
        {2, {{"To create a VGA sprite follow these steps:", false}}},
        {4,
         {{"1) Select screen mode with ", false},
          {"F3 ", true},
          {"through ", false},
          {"F7", true},
          {".", false}}},
        {5, {{"2) Press ", false}, {"F1 ", true}, {"to load in a PC Paintbrush file.", false}}},
        {6, {{"3) Use ", false}, {"keypad ", true}, {"keys to select sprite.", false}}},
        {7, {{"4) Press ", false}, {"F10 ", true}, {"to save the sprite to memory.", false}}},
        {8, {{"5) Press ", false}, {"F2 ", true}, {"to save the sprite to disk.", false}}},
    };
    for (const auto& [row, pieces] : instructions) {
        // Each piece starts where the one before ended. In row 4 the first piece is 27 characters
        // long, so "F3 " starts at column 29.
        int column = 2;
        for (const auto& piece : pieces) {
            s.put(row, column, piece.text, piece.highlighted ? HIGHLIGHT : NORMAL);
            column += static_cast<int>(std::strlen(piece.text));
        }
    }
    s.put(2, 51, "Function Keys", NORMAL);
    s.put(4, 51, "F1  Load PC Paintbrush File", NORMAL);
    s.put(5, 51, "F2  Save Sprite to Disk", NORMAL);
    s.put(6, 51, "F3  Mode 13", NORMAL);
    s.put(6, 65, "F6  Mode 17", NORMAL);
    s.put(7, 51, "F4  Mode 14", NORMAL);
    s.put(7, 65, "F7  Mode 19", NORMAL);
    s.put(8, 51, "F5  Mode 16", NORMAL);
    s.put(9, 51, "F10 Exit", NORMAL);
    // This has to follow the menu texts, which write the same digits in the normal attribute. A
    // mode without a label leaves none of them selected.
    for (const auto& label : LABELS) {
        if (label.mode == mode) {
            s.put(label.row, label.column, label.digits, SELECTED);
        }
    }
    return s;
}

// Copies the display into the same layout as the expected screen. The display must be in a text
// mode of 80 columns, as the cell is found from i / 80 and i % 80.
Screen screen_of(const pc::Machine& pc) {
    Screen s;
    for (int i = 0; i < 2000; ++i) {
        s.chars[i] = pc.video.cell(i / 80, i % 80).character;
        s.attrs[i] = pc.video.cell(i / 80, i % 80).attribute;
    }
    return s;
}

// Compares cell by cell and names the first few cells that differ.
void expect_screen(const Screen& got, const Screen& expected) {
    // Stopping after eight differences keeps the output readable when the whole screen is wrong,
    // for instance shifted by a column.
    int wrong = 0;
    for (int i = 0; i < 2000 && wrong < 8; ++i) {
        if (got.chars[i] != expected.chars[i] || got.attrs[i] != expected.attrs[i]) {
            ++wrong;
            // The braces turn the bytes into integers, which would otherwise print as characters.
            // Characters are shown in decimal and attributes in hexadecimal, so the base is
            // switched back in between.
            ADD_FAILURE() << "cell " << i / 80 << "," << i % 80 << " holds " << int{got.chars[i]}
                          << "/" << std::hex << int{got.attrs[i]} << ", expected " << std::dec
                          << int{expected.chars[i]} << "/" << std::hex << int{expected.attrs[i]};
        }
    }
}

// Runs the sprite cutter with the keys until it waits for one more.
void run_until_it_waits(test::TestMachine& tm) {
    // Waiting with no key left ends in pc::ProgramEnded with status 2, and the screen stays as it
    // was at that wait. A normal return means that the program took one of the keys as its exit.
    try {
        sprite_cutter::run_sprivox(tm.pc);
        ADD_FAILURE() << "the program ended";
    } catch (const pc::ProgramEnded& ended) {
        EXPECT_EQ(ended.exit_status(), 2);
    }
}

TEST(MainMenuTest, MainScreenHoldsEveryTextFrameAndAttributeInItsPlace) {
    test::TestMachine tm;
    run_until_it_waits(tm);
    EXPECT_EQ(tm.pc.video.mode(), pc::MODE_TEXT_2);
    // Mode 14 is selected before any key is pressed.
    expect_screen(screen_of(tm.pc), main_screen(14));
    EXPECT_EQ(tm.pc.video.cursor_row, 12);
    EXPECT_EQ(tm.pc.video.cursor_column, 3);
    EXPECT_EQ(tm.pc.bells(), 0u);
}

// F3 to F7 move the highlight; nothing else on the screen changes and the display stays in
// the text mode.
TEST(MainMenuTest, ModeKeysMoveTheHighlightToTheirLabel) {
    // Sequences of several keys check that the label left behind gets its normal attribute back,
    // since the expected screen has one label selected. Repeating F3 must not switch it off again.
    const struct {
        std::vector<uint16_t> keys;
        int selected;
    } cases[] = {
        {{}, 14},   {{F4}, 14},     {{F3}, 13},     {{F5}, 16},         {{F6}, 17},
        {{F7}, 19}, {{F6, F3}, 13}, {{F3, F3}, 13}, {{F7, F5, F4}, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        test::TestMachine tm;
        tm.keys.keys.assign(c.keys.begin(), c.keys.end());
        run_until_it_waits(tm);
        EXPECT_EQ(tm.pc.video.mode(), pc::MODE_TEXT_2);
        expect_screen(screen_of(tm.pc), main_screen(c.selected));
        EXPECT_EQ(tm.pc.video.cursor_row, 12);
        EXPECT_EQ(tm.pc.video.cursor_column, 3);
        EXPECT_EQ(tm.pc.bells(), 0u);
    }
}

TEST(MainMenuTest, KeysWithoutAMeaningOnlyBeep) {
    test::TestMachine tm;
    // Nine keys give nine beeps. Besides F8 and F9 they include Esc (0x011B), Enter (0x1C0D), some
    // plain characters and the left arrow (0x4B00), so neither Esc nor Enter leaves the menu.
    tm.type({F8, F9, 0x011B, 0x1C0D, 0x1E61, 0x2C5A, 0x1071, 0x0535, 0x4B00});
    run_until_it_waits(tm);
    EXPECT_EQ(tm.pc.bells(), 9u);
    EXPECT_EQ(tm.pc.video.mode(), pc::MODE_TEXT_2);
    expect_screen(screen_of(tm.pc), main_screen(14));
    EXPECT_EQ(tm.pc.video.cursor_row, 12);
    EXPECT_EQ(tm.pc.video.cursor_column, 3);
}

TEST(MainMenuTest, F10EndsInTextMode3WithAClearedScreenAndStatus0) {
    test::TestMachine tm;
    // F8 is there to show that a refused key doesn't keep F10 from ending the program, and F1 to
    // show that reading stops at F10.
    tm.type({F6, F8, F10, F1});
    EXPECT_EQ(sprite_cutter::run_sprivox(tm.pc), 0);
    EXPECT_EQ(tm.keys.keys.size(), 1u); // nothing read after F10
    EXPECT_EQ(tm.pc.video.mode(), pc::MODE_TEXT_3);
    EXPECT_EQ(tm.pc.video.cursor_row, 0);
    EXPECT_EQ(tm.pc.video.cursor_column, 0);
    Screen blank;
    blank.chars.fill(' ');
    // Light grey on black: none of the menu's blue background may remain.
    blank.attrs.fill(0x07);
    expect_screen(screen_of(tm.pc), blank);
}

// Without memory for the 2048-byte buffer: the message where DOS left the cursor, status 1, and
// the display still in the mode the session had. 2 KB is just enough.
TEST(MainMenuTest, NoMemoryForTheSpriteBufferEndsWithInsufficientMemoryAndStatus1) {
    test::TestMachine tm(pc::MachineSettings{1});
    // The mark shows that the screen isn't cleared on this path: it must still be there at the
    // end, as row 5 lies below the message.
    tm.pc.video.cell(5, 5).character = '$';
    // The message has to start at this cursor position, in row 3, and leave the cursor at the
    // start of row 4.
    pc::bios::set_cursor(tm.pc, 3, 0);
    EXPECT_EQ(sprite_cutter::run_sprivox(tm.pc), 1);
    EXPECT_EQ(tm.pc.video.mode(), pc::MODE_TEXT_3);
    EXPECT_EQ(tm.pc.video.cursor_row, 4);
    EXPECT_EQ(tm.pc.video.cursor_column, 0);
    Screen expected;
    expected.chars.fill(' ');
    expected.attrs.fill(0x07);
    for (size_t i = 0; i < std::strlen("Insufficient memory."); ++i) {
        expected.chars[3 * 80 + i] = static_cast<uint8_t>("Insufficient memory."[i]);
    }
    expected.chars[5 * 80 + 5] = '$';
    expect_screen(screen_of(tm.pc), expected);
    EXPECT_EQ(tm.keys.turns_given, 0);

    // With 2 KB the buffer fits exactly, so the program gets as far as the menu and F10 ends it
    // with status 0.
    test::TestMachine enough(pc::MachineSettings{2});
    enough.type({F10});
    EXPECT_EQ(sprite_cutter::run_sprivox(enough.pc), 0);
}

// The same through the headless runner of the real program, checked in its dump files.
class MainMenuRunTest : public testing::Test {
protected:
    // The program runs in the test's own directory, so the plain file names in the key script are
    // created there and file() finds them. Further options follow the keys on the command line.
    test::RunResult run(const std::string& keys, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless", "--keys", keys};
        args.insert(args.end(), more.begin(), more.end());
        return test::run_executable(SPRIVOX_EXE, args, dir_.path());
    }
    std::string file(const std::string& name) const { return test::read_file(dir_ / name); }

    test::TempDir dir_;
};

// Gives 25 lines of 80 characters. Frame characters take several bytes in UTF-8, so positions in
// the dump can't be worked out from row and column where a frame comes before them.
std::string text_dump(const Screen& s) {
    std::string out;
    for (int i = 0; i < 2000; ++i) {
        out += pc::cp437_to_utf8(s.chars[i]);
        if (i % 80 == 79) {
            out += '\n';
        }
    }
    return out;
}

// Two capital hexadecimal digits for each cell, separated by spaces, with a line break in place of
// the space after column 79. The buffer needs three bytes for the digits and the terminator.
std::string attr_dump(const Screen& s) {
    std::string out;
    char hex[4];
    for (int i = 0; i < 2000; ++i) {
        std::snprintf(hex, sizeof hex, "%02X", s.attrs[i]);
        out += hex;
        out += i % 80 == 79 ? '\n' : ' ';
    }
    return out;
}

TEST_F(MainMenuRunTest, MainScreenHighlightBeepsAndEndAsTheDumpsShowThem) {
    // The dump words are carried out at their place among the keys: start.txt shows the menu
    // before any key, moved.attr the highlight after F6 and F3. F8 and Esc account for the two
    // beeps, and the count is unchanged after F10.
    const auto r = run("text start.txt attr start.attr "
                       "F8 Esc F6 F3 attr moved.attr state menu.txt "
                       "F10 state end.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(file("start.txt"), text_dump(main_screen(14)));
    EXPECT_EQ(file("start.attr"), attr_dump(main_screen(14)));
    EXPECT_EQ(file("moved.attr"), attr_dump(main_screen(13)));
    EXPECT_EQ(file("menu.txt"), "mode 2\ncursor 12 3\nbells 2\n");
    EXPECT_EQ(file("end.txt"), "mode 3\ncursor 0 0\nbells 2\n");
}

TEST_F(MainMenuRunTest, InsufficientMemoryShowsOnTheScreenWithStatus1) {
    const auto r = run("text end.txt state state.txt", {"--memory", "1"});
    EXPECT_EQ(r.status, 1) << r.err;
    // The first line is 81 bytes: 20 of message, 60 blanks and the line break. All of it is ASCII,
    // so bytes and columns agree here.
    EXPECT_EQ(file("end.txt").substr(0, 81), "Insufficient memory." + std::string(60, ' ') + "\n");
    // The message stands in row 0 this time, so the cursor ends in row 1, and the display is still
    // in mode 3 because the menu never started.
    EXPECT_EQ(file("state.txt"), "mode 3\ncursor 1 0\nbells 0\n");
}

} // namespace
