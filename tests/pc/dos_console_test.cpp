// The DOS console: key input through 07h and 08h (extended keys, Ctrl-C), the input check,
// output of the standard streams in text and graphics modes, and cooked line input with the
// formatted reads built on it.
#include "pc/dos_console.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "host/key_names.h"
#include "host/key_script.h"
#include "pc/bios.h"
#include "support/test_machine.h"

namespace {

constexpr uint16_t KEY_ENTER = 0x1C0D;
constexpr uint16_t KEY_BACKSPACE = 0x0E08;
constexpr uint16_t KEY_CTRL_C = 0x2E03;
constexpr uint16_t KEY_CTRL_BREAK = 0x0000;

// Queues the keys that type text; '\r' stands for Enter and '\b' for Backspace.
void type_keys(test::TestMachine& tm, const std::string& text) {
    for (const char c : text) {
        if (c == '\r') {
            tm.type({KEY_ENTER});
        } else if (c == '\b') {
            tm.type({KEY_BACKSPACE});
        } else {
            tm.type({*host::typed_key(static_cast<uint8_t>(c))});
        }
    }
}

// Queues the keys of a key script ("ab" Esc F1 Enter).
void type_script(test::TestMachine& tm, const std::string& script) {
    const auto words = host::parse_key_script(script);
    ASSERT_TRUE(words) << words.error();
    for (const auto& word : words.value()) {
        tm.keys.keys.push_back(word.key);
    }
}

std::string row_text(const pc::Machine& pc, int row) {
    std::string text;
    for (int column = 0; column < 80; ++column) {
        text += static_cast<char>(pc.video.cell(row, column).character);
    }
    return text;
}

std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

// The colour of the glyph pixels in one cell of a graphics mode, or -1 when the cell is not
// exactly `character` in one colour on colour 0.
int cell_colour(const pc::Machine& pc, int row, int column, uint8_t character) {
    const int height = pc.video.info().cell_height;
    const auto glyph = pc.fonts().glyph(height, character);
    int colour = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < 8; ++x) {
            const uint8_t got = pc.video.pixel(column * 8 + x, row * height + y);
            if (!(glyph[y] & (0x80 >> x))) {
                if (got != 0) {
                    return -1;
                }
            } else if (colour == -1) {
                colour = got;
            } else if (got != colour) {
                return -1;
            }
        }
    }
    return colour;
}

// A front end that has no key to give when a program polls, and counts the turns it gets.
class PollingKeys : public pc::KeySource {
public:
    void wait_for_key(pc::Machine& pc) override {
        if (keys.empty()) {
            throw pc::ProgramEnded(2, "no key left");
        }
        pc.keyboard.push(keys.front());
        keys.pop_front();
    }
    void give_turn(pc::Machine&) override { ++turns; }
    std::deque<uint16_t> keys;
    int turns = 0;
};

TEST(DosConsoleTest, ExtendedKeysArriveAsZeroAndThenTheirScanCode) {
    for (const bool with_break_check : {false, true}) {
        SCOPED_TRACE(with_break_check ? "08h" : "07h");
        test::TestMachine tm;
        tm.type({0x3B00, 0x1E61, 0x4BE0, 0x011B, 0x4B34});
        auto read = [&] {
            return with_break_check ? pc::dos::input(tm.pc) : pc::dos::direct_input(tm.pc);
        };
        const std::vector<uint8_t> expected = {0x00, 0x3B, 'a', 0x00, 0x4B, 0x1B, '4'};
        for (const uint8_t code : expected) {
            EXPECT_EQ(read(), code);
        }
        EXPECT_EQ(tm.pc.video.cursor_column, 0); // no echo
    }
}

TEST(DosConsoleTest, InputStatusTellsWhetherAKeyIsWaitingAndGivesTheFrontEndATurn) {
    PollingKeys keys;
    pc::Machine pc(test::fonts());
    pc.set_key_source(&keys);
    EXPECT_FALSE(pc::dos::input_status(pc));
    EXPECT_EQ(keys.turns, 1);
    pc.keyboard.push(0x3B00);
    EXPECT_TRUE(pc::dos::input_status(pc));
    EXPECT_EQ(keys.turns, 1);
    EXPECT_EQ(pc::dos::direct_input(pc), 0x00);
    EXPECT_TRUE(pc::dos::input_status(pc)); // the scan code is still to come
    EXPECT_EQ(pc::dos::direct_input(pc), 0x3B);
    EXPECT_FALSE(pc::dos::input_status(pc));
}

enum class Reader { input_08h, line_input };

// Ctrl-C and Ctrl-Break read through DOS end the program: "^C" and a line end at the cursor,
// the display otherwise left as it is.
TEST(DosConsoleTest, CtrlCAndCtrlBreakEndTheProgramWithCaretCAtTheCursor) {
    for (const uint8_t mode : {pc::MODE_TEXT_3, pc::MODE_EGA_350}) {
        for (const uint16_t key : {KEY_CTRL_C, KEY_CTRL_BREAK}) {
            for (const Reader reader : {Reader::input_08h, Reader::line_input}) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << int{mode} << ", key " << key << ", "
                             << (reader == Reader::input_08h ? "08h" : "line input"));
                test::TestMachine tm;
                pc::bios::set_video_mode(tm.pc, mode);
                pc::bios::set_cursor(tm.pc, 5, 10);
                pc::dos::print(tm.pc, "ok ");
                tm.type({key, 0x1E61});
                try {
                    if (reader == Reader::input_08h) {
                        pc::dos::input(tm.pc);
                    } else {
                        pc::dos::stdin_getc(tm.pc);
                    }
                    ADD_FAILURE() << "the program went on";
                } catch (const pc::ProgramEnded& ended) {
                    EXPECT_EQ(ended.exit_status(), pc::EXIT_INTERRUPTED);
                }
                EXPECT_EQ(tm.pc.video.mode(), mode);
                EXPECT_EQ(tm.pc.video.cursor_row, 6);
                EXPECT_EQ(tm.pc.video.cursor_column, 0);
                if (mode == pc::MODE_TEXT_3) {
                    EXPECT_EQ(row_text(tm.pc, 5), padded(std::string(10, ' ') + "ok ^C"));
                } else {
                    EXPECT_EQ(cell_colour(tm.pc, 5, 13, '^'), 0x0F);
                    EXPECT_EQ(cell_colour(tm.pc, 5, 14, 'C'), 0x0F);
                }
            }
        }
    }
}

TEST(DosConsoleTest, DirectInputHandsCtrlCOverAsAnyOtherKey) {
    test::TestMachine tm;
    tm.type({KEY_CTRL_C});
    EXPECT_EQ(pc::dos::direct_input(tm.pc), 0x03);
    EXPECT_EQ(tm.pc.video.cell(0, 0).character, ' ');
    EXPECT_EQ(tm.pc.video.cursor_column, 0);
}

// The standard streams are text streams on the console: a line end goes out as CR LF.
TEST(DosConsoleTest, StandardOutputAndErrorWriteAtTheCursorWithLineEndsAsCrLf) {
    for (const uint16_t handle : {pc::dos::STDOUT_HANDLE, pc::dos::STDERR_HANDLE}) {
        test::TestMachine tm;
        pc::bios::set_cursor(tm.pc, 3, 7);
        tm.pc.video.cell(3, 7).attribute = 0x1F;
        pc::dos::write(tm.pc, handle, "ab\ncd");
        EXPECT_EQ(row_text(tm.pc, 3), padded("       ab"));
        EXPECT_EQ(row_text(tm.pc, 4), padded("cd"));
        EXPECT_EQ(tm.pc.video.cell(3, 7).attribute, 0x1F); // cells keep their attributes
        EXPECT_EQ(tm.pc.video.cursor_row, 4);
        EXPECT_EQ(tm.pc.video.cursor_column, 2);
    }
    test::TestMachine tm;
    pc::dos::write(tm.pc, pc::dos::STDIN_HANDLE, "not shown");
    EXPECT_EQ(row_text(tm.pc, 0), padded(""));
}

TEST(DosConsoleTest, PrintfFormatsOntoTheConsole) {
    test::TestMachine tm;
    EXPECT_EQ(pc::dos::printf(tm.pc, "%s=%03d\n", "n", 7), 6);
    EXPECT_EQ(row_text(tm.pc, 0), padded("n=007"));
    EXPECT_EQ(tm.pc.video.cursor_row, 1);
}

TEST(DosConsoleTest, ErrorReportNamesThePrefixAndTheSystemErrorText) {
    test::TestMachine tm;
    pc::dos::report_error(tm.pc, " ", ENOENT);
    EXPECT_EQ(row_text(tm.pc, 0), padded(" : No such file or directory"));
    EXPECT_EQ(tm.pc.video.cursor_row, 1);
    EXPECT_EQ(tm.pc.video.cursor_column, 0);
}

// A tab blanks the cells up to the next multiple of 8 (always at least one).
TEST(DosConsoleTest, TabMovesToTheNextMultipleOf8BlankingTheCells) {
    const struct {
        int column, end_row, end_column;
    } cases[] = {{0, 2, 8}, {3, 2, 8}, {8, 2, 16}, {15, 2, 16}, {77, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from column " << c.column);
        test::TestMachine tm;
        for (int column = 0; column < 80; ++column) {
            tm.pc.video.cell(2, column).character = 'x';
        }
        pc::bios::set_cursor(tm.pc, 2, static_cast<uint16_t>(c.column));
        pc::dos::output_char(tm.pc, '\t');
        EXPECT_EQ(tm.pc.video.cursor_row, c.end_row);
        EXPECT_EQ(tm.pc.video.cursor_column, c.end_column);
        const int blank_end = c.end_row == 2 ? c.end_column : 80;
        for (int column = 0; column < 80; ++column) {
            const bool blank = column >= c.column && column < blank_end;
            EXPECT_EQ(tm.pc.video.cell(2, column).character, blank ? ' ' : 'x') << column;
        }
    }
}

// In a graphics mode console output draws bright white on black, whole cells, and nothing else.
TEST(DosConsoleTest, ConsoleOutputInGraphicsModesDrawsColour15On0) {
    for (const uint8_t mode : {pc::MODE_EGA_320, pc::MODE_EGA_640, pc::MODE_EGA_350,
                               pc::MODE_MONO_480, pc::MODE_VGA_256}) {
        SCOPED_TRACE(testing::Message() << "mode " << int{mode});
        test::TestMachine tm;
        auto& video = tm.pc.video;
        pc::bios::set_video_mode(tm.pc, mode);
        for (int y = 0; y < video.info().height; ++y) {
            for (int x = 0; x < video.info().width; ++x) {
                video.set_pixel(x, y, 0x01);
            }
        }
        pc::bios::set_cursor(tm.pc, 2, 3);
        pc::dos::print(tm.pc, "Hi");
        pc::dos::output_char(tm.pc, '!');
        const int white = mode == pc::MODE_MONO_480 ? 0x01 : 0x0F;
        EXPECT_EQ(cell_colour(tm.pc, 2, 3, 'H'), white);
        EXPECT_EQ(cell_colour(tm.pc, 2, 4, 'i'), white);
        EXPECT_EQ(cell_colour(tm.pc, 2, 5, '!'), white);
        const int h = video.info().cell_height;
        EXPECT_EQ(video.pixel(3 * 8 - 1, 2 * h), 0x01); // left of the text
        EXPECT_EQ(video.pixel(6 * 8, 2 * h), 0x01);     // right of it
        EXPECT_EQ(video.pixel(3 * 8, 2 * h - 1), 0x01); // above it
        EXPECT_EQ(video.pixel(3 * 8, 3 * h), 0x01);     // below it
    }
}

// Line input as DOS does it, keys in, the line and the screen out: Backspace erases the echo
// (and does nothing on an empty line); Esc gives the line up with a backslash and starts it
// again on the next row under its first character; extended keys and the control codes other
// than Tab are left out; Tab is kept and echoed as blanks to the next multiple of 8; a line
// holds at most 126 bytes, the bell ringing for each key past them; Enter echoes CR LF and
// ends the line with its line end.
TEST(DosConsoleTest, LineInputEditsTheLineAsDosDoes) {
    const std::string a80(80, 'a');
    const std::string a130(130, 'a');
    const struct {
        std::string label, prompt;
        int row, column;  // of the prompt
        std::string keys; // a key script
        std::string line; // what the program reads
        // The rows from the prompt's down, from column 0; the cursor ends at the start of the
        // row after them.
        std::vector<std::string> screen;
        unsigned bells;
    } cases[] = {
        {"Letters", "P>", 2, 0, R"("abc" Backspace Backspace "d" Enter)", "ad\n", {"P>ad"}, 0},
        {"BackspaceFirst", "T>", 18, 5, R"(Backspace "a" Enter)", "a\n", {"     T>a"}, 0},
        {"BackspacePastTheStart",
         ">",
         0,
         0,
         R"(Backspace Backspace Backspace "xy" Backspace Backspace Backspace Enter)",
         "\n",
         {">"},
         0},
        {"EmptyLine", ">", 0, 0, "Enter", "\n", {">"}, 0},
        {"EscInTheMiddle",
         "P>",
         2,
         0,
         R"("SPA" Esc "SPACE" Enter)",
         "SPACE\n",
         {"P>SPA\\", "  SPACE"},
         0},
        {"EscLast", "P>", 2, 0, R"("ab" Esc Enter)", "\n", {"P>ab\\", ""}, 0},
        {"EscOnAnEmptyLine",
         ">",
         5,
         10,
         R"(Esc "a" Enter)",
         "a\n",
         {"          >\\", "           a"},
         0},
        {"BackspaceAfterEscStaysOnTheNewRow",
         "P>",
         2,
         0,
         R"("ab" Esc Backspace "c" Enter)",
         "c\n",
         {"P>ab\\", "  c"},
         0},
        {"EscTwice",
         "P>",
         2,
         0,
         R"("a" Esc "b" Esc "c" Enter)",
         "c\n",
         {"P>a\\", "  b\\", "  c"},
         0},
        {"EscAfterAWrappedLine",
         "P>",
         0,
         0,
         "\"" + a80 + "\" Esc \"b\" Enter",
         "b\n",
         {"P>" + a80.substr(2), "aa\\", "  b"},
         0},
        {"ExtendedKeysLeftOut",
         "P>",
         2,
         0,
         R"("a" F1 Left Del Home Alt+X "b" Enter)",
         "ab\n",
         {"P>ab"},
         0},
        {"TabKept", "P>", 2, 0, R"("a" Tab "b" Enter)", "a\tb\n", {"P>a     b"}, 0},
        {"CtrlZAndOtherControlKeysLeftOut",
         "P>",
         2,
         0,
         R"("a" Ctrl+Z Ctrl+A "b" Enter)",
         "ab\n",
         {"P>ab"},
         0},
        {"OverLongLine",
         ">",
         0,
         0,
         "\"" + a130 + "\" Backspace \"bc\" Enter",
         a130.substr(5) + "b\n",
         {">" + a80.substr(1), a80.substr(34) + "b"},
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::TestMachine tm;
        pc::bios::set_cursor(tm.pc, static_cast<uint16_t>(c.row), static_cast<uint16_t>(c.column));
        pc::dos::print(tm.pc, c.prompt);
        type_script(tm, c.keys);
        EXPECT_EQ(pc::dos::stdin_gets(tm.pc, 200), c.line);
        for (size_t i = 0; i < c.screen.size(); ++i) {
            EXPECT_EQ(row_text(tm.pc, c.row + static_cast<int>(i)), padded(c.screen[i]));
        }
        EXPECT_EQ(tm.pc.video.cursor_row, c.row + static_cast<int>(c.screen.size()));
        EXPECT_EQ(tm.pc.video.cursor_column, 0);
        EXPECT_EQ(tm.pc.bells(), c.bells);
    }
}

TEST(DosConsoleTest, LineInputEchoIsColour7InGraphicsModesWhileOutputIsColour15) {
    test::TestMachine tm;
    pc::bios::set_video_mode(tm.pc, pc::MODE_EGA_350);
    pc::dos::print(tm.pc, "P>");
    type_script(tm, R"("x" Esc "y" Enter)");
    EXPECT_EQ(pc::dos::stdin_gets(tm.pc, 100), "y\n");
    EXPECT_EQ(cell_colour(tm.pc, 0, 0, 'P'), 0x0F);
    EXPECT_EQ(cell_colour(tm.pc, 0, 1, '>'), 0x0F);
    EXPECT_EQ(cell_colour(tm.pc, 0, 2, 'x'), 0x07);
    EXPECT_EQ(cell_colour(tm.pc, 0, 3, '\\'), 0x07);
    EXPECT_EQ(cell_colour(tm.pc, 1, 2, 'y'), 0x07);
}

TEST(DosConsoleTest, GetsStopsAtItsSizeAndLeavesTheRestOfTheLine) {
    test::TestMachine tm;
    type_keys(tm, "abcdef\rg\r");
    EXPECT_EQ(pc::dos::stdin_gets(tm.pc, 4), "abc");
    EXPECT_EQ(pc::dos::stdin_gets(tm.pc, 100), "def\n");
    EXPECT_EQ(pc::dos::stdin_getc(tm.pc), 'g');
    EXPECT_EQ(pc::dos::stdin_getc(tm.pc), '\n');
}

// Formatted reads as scanf's "%2d" and "%d": white space and empty lines are skipped, the
// width limits the digits taken, and a byte that starts no number fails and stays unread.
TEST(DosConsoleTest, ScanIntReadsAsFormattedInputDoes) {
    const struct {
        const char* keys;
        int width;
        bool ok;
        int value;
        const char* rest; // what the next line read gets
    } cases[] = {
        {"42\r", 0, true, 42, "\n"},     {"  \r\r   7\r", 0, true, 7, "\n"},
        {"123\r", 2, true, 12, "3\n"},   {"9\r", 2, true, 9, "\n"},
        {"-5 x\r", 0, true, -5, " x\n"}, {"+8\r", 2, true, 8, "\n"},
        {"07,3\r", 2, true, 7, ",3\n"},  {"x1\r", 0, false, 0, "x1\n"},
        {"\r  q\r", 2, false, 0, "q\n"}, {"-x\r", 0, false, 0, "x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(std::string(c.keys)) << " with width " << c.width);
        test::TestMachine tm;
        type_keys(tm, c.keys);
        int value = -999;
        EXPECT_EQ(pc::dos::stdin_scan_int(tm.pc, c.width, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(pc::dos::stdin_gets(tm.pc, 100), c.rest);
    }
}

TEST(DosConsoleTest, ScanIntReadsNumbersOneAfterAnotherAcrossLines) {
    test::TestMachine tm;
    type_keys(tm, "3 14\r\r15\r");
    int a = 0, b = 0, c = 0;
    EXPECT_TRUE(pc::dos::stdin_scan_int(tm.pc, 2, a));
    EXPECT_TRUE(pc::dos::stdin_scan_int(tm.pc, 2, b));
    EXPECT_TRUE(pc::dos::stdin_scan_int(tm.pc, 2, c));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 14);
    EXPECT_EQ(c, 15);
    // Everything typed was echoed, each Enter as a line end.
    EXPECT_EQ(row_text(tm.pc, 0), padded("3 14"));
    EXPECT_EQ(row_text(tm.pc, 2), padded("15"));
}

} // namespace
