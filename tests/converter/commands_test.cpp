// The converter's command loop and prompts on a test machine: the name and mode rules, the
// colour dialog, the keys that do nothing, and the reports of failed file work on the prompt
// row. A screen is checked against the converter screen drawn afresh from the settings it
// should hold, so a prompt or dialog that leaves anything behind shows.
#include "converter/commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "converter/colour_dialog.h"
#include "converter/converter.h"
#include "converter/screen_primitives.h"
#include "converter/settings_screen.h"
#include "pc/bios.h"
#include "pc/dos_console.h"
#include "support/dialog_support.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using converter::Converter;

// A failing row of a table is named by its label.
using test::operator<<;

constexpr uint16_t ENTER = 0x1C0D;
constexpr uint16_t F1 = 0x3B00;
constexpr int ROW_LINES = 14;

// Runs the test in a folder of its own, so the converter's short names reach its files.
// A converter on a test machine, its screen drawn as at start.
struct Session {
    Session() : app(tm.pc) { converter::draw_main_screen(app); }
    void answer(const std::string& line) {
        tm.type_text(line);
        tm.type({ENTER});
    }
    // Runs the command loop until "q" or until the keys run out.
    void run_loop() {
        try {
            converter::run_command_loop(app);
        } catch (const pc::ProgramEnded&) {
        }
    }

    test::TestMachine tm;
    Converter app;
};

// The converter screen drawn afresh from the settings of app, with a report if one is given.
std::unique_ptr<test::TestMachine> fresh_screen(const Converter& app,
                                                const std::string& report = "") {
    auto want = std::make_unique<test::TestMachine>();
    Converter copy(want->pc);
    copy.input_name = app.input_name;
    copy.output_name = app.output_name;
    copy.output_mode = app.output_mode;
    copy.colour_map = app.colour_map;
    converter::draw_main_screen(copy);
    if (!report.empty()) {
        converter::put_text_at(want->pc, 8, 30, report);
    }
    return want;
}

// The pixels of the text rows first_row to last_row in which two screens differ.
int pixels_differing(const pc::Machine& got, const pc::Machine& want, int first_row = 0,
                     int last_row = 24) {
    int wrong = 0;
    for (int y = first_row * ROW_LINES; y < (last_row + 1) * ROW_LINES; ++y) {
        for (int x = 0; x < 640; ++x) {
            wrong += got.video.pixel(x, y) != want.video.pixel(x, y) ? 1 : 0;
        }
    }
    return wrong;
}

void expect_screen(const Session& s, const std::string& report = "") {
    EXPECT_EQ(s.tm.pc.video.mode(), pc::MODE_EGA_350);
    EXPECT_EQ(pixels_differing(s.tm.pc, fresh_screen(s.app, report)->pc), 0);
}

std::vector<uint8_t> cga_dump(uint8_t fill) {
    std::vector<uint8_t> file(7 + 16384, fill);
    std::fill_n(file.begin(), 7, uint8_t{0xFD});
    return file;
}

// --- The name prompts ---------------------------------------------------------------------

struct NameRow {
    std::string label;
    std::string reply;
    std::string stored;
};

class OutputNamePrompt : public testing::TestWithParam<NameRow> {};

TEST_P(OutputNamePrompt, CutsAtTheFirstDotAndAppendsPcx) {
    Session s;
    s.answer(GetParam().reply);
    converter::ask_output_name(s.app);
    EXPECT_STREQ(s.app.output_name.data(), GetParam().stored.c_str());
    expect_screen(s);
    EXPECT_TRUE(s.tm.pc.console.input_line.empty()) << "the whole line is taken";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, OutputNamePrompt,
    testing::Values(NameRow{"NoDot", "pic", "pic.pcx"},
                    NameRow{"CapitalExtension", "pic.PCX", "pic.pcx"},
                    NameRow{"SeveralDots", "a.b.c", "a.pcx"},
                    NameRow{"OnlyAnExtension", ".x", ".pcx"}, NameRow{"EmptyLine", "", ".pcx"},
                    NameRow{"LongStemCutTo15", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmno.pcx"},
                    NameRow{"LongStemWithExtension", "abcdefghijklmnopq.r", "abcdefghijklmno.pcx"},
                    NameRow{"Folder", "pics\\ship", "pics\\ship.pcx"}),
    test::CaseName());

class InputNamePrompt : public testing::TestWithParam<NameRow> {};

TEST_P(InputNamePrompt, KeepsTheFirst19CharactersAsTyped) {
    Session s;
    s.answer(GetParam().reply);
    converter::ask_input_name(s.app);
    EXPECT_STREQ(s.app.input_name.data(), GetParam().stored.c_str());
    EXPECT_TRUE(s.tm.pc.console.input_line.empty()) << "the rest of a long line is dropped";
    EXPECT_EQ(s.tm.pc.video.cursor_row, 23);
    EXPECT_EQ(s.tm.pc.video.cursor_column, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, InputNamePrompt,
    testing::Values(NameRow{"AsTyped", "Space.Cga", "Space.Cga"}, NameRow{"EmptyLine", "", ""},
                    NameRow{"LeadingBlank", " pic", " pic"},
                    NameRow{"LongLine", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrs"}),
    test::CaseName());

TEST(InputNamePrompt, ClearsThePromptAndShowsTheNameInItsField) {
    Session s;
    s.answer("SPACE.CGA");
    converter::ask_input_name(s.app);
    expect_screen(s);
    // A new name replaces the whole field.
    s.answer("a");
    converter::ask_input_name(s.app);
    expect_screen(s);
}

TEST(InputNamePrompt, NameWithALeadingBlankShowsUntilTheScreenIsDrawnAgain) {
    Session s;
    s.answer(" pic");
    converter::ask_input_name(s.app);
    auto want = fresh_screen(s.app); // the blank-led name is left out of a fresh screen
    converter::put_text_at(want->pc, 3, 17, " pic");
    EXPECT_EQ(pixels_differing(s.tm.pc, want->pc), 0);
    converter::draw_main_screen(s.app);
    expect_screen(s);
}

// --- The mode prompt -----------------------------------------------------------------------

struct ModeRow {
    std::string label;
    std::vector<std::string> lines;
    int16_t before, after;
};

class OutputModePrompt : public testing::TestWithParam<ModeRow> {};

TEST_P(OutputModePrompt, TakesTwoCharactersAndKeepsTheModeUnless13_14Or16) {
    const ModeRow& row = GetParam();
    Session s;
    s.app.output_mode = row.before;
    for (const auto& line : row.lines) {
        s.answer(line);
    }
    converter::ask_output_mode(s.app);
    EXPECT_EQ(s.app.output_mode, row.after);
    EXPECT_TRUE(s.tm.pc.console.input_line.empty()) << "the rest of the line is discarded";
    // The settings show the mode, and the prompt row is clear again. (An empty line moves the
    // echo of the next one to the row below, as DOS's line input does.)
    EXPECT_EQ(pixels_differing(s.tm.pc, fresh_screen(s.app)->pc, 0, 8), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, OutputModePrompt,
    testing::Values(ModeRow{"Sixteen", {"16"}, 13, 16}, ModeRow{"Fourteen", {"14"}, 13, 14},
                    ModeRow{"Thirteen", {"13"}, 16, 13}, ModeRow{"LeadingBlanks", {"  16"}, 13, 16},
                    ModeRow{"RestOfTheLineDiscarded", {"16abc"}, 13, 16},
                    ModeRow{"ZeroSixteenReadsAsOne", {"016"}, 14, 14},
                    ModeRow{"Letters", {"ab"}, 16, 16}, ModeRow{"NotAMode", {"15"}, 13, 13},
                    ModeRow{"Negative", {"-1"}, 13, 13},
                    ModeRow{"EmptyLinesSkipped", {"", "", "14"}, 13, 14}),
    test::CaseName());

// --- The colour dialog ---------------------------------------------------------------------

// The dialog as it stands while it asks which colour to change.
std::unique_ptr<test::TestMachine> dialog_screen(const Converter& app) {
    auto want = fresh_screen(app);
    pc::Machine& pc = want->pc;
    converter::move_cursor(pc, 7, 65);
    converter::frame_at_cursor(pc, pc::FrameStyle::double_line, 14, 18);
    converter::move_cursor(pc, 7, 28);
    converter::frame_at_cursor(pc, pc::FrameStyle::double_line, 30, 18);
    for (int i = 0; i < 16; ++i) {
        converter::put_text_at(pc, static_cast<uint16_t>(8 + i), 66, std::to_string(i) + " -->");
        for (int y = 0; y < 10; ++y) {
            for (int x = 584; x < 624; ++x) {
                pc.video.set_pixel(x, (8 + i) * ROW_LINES + 2 + y, static_cast<uint8_t>(i));
            }
        }
    }
    converter::put_text_at(pc, 8, 30, "Change what color?");
    converter::put_text_at(pc, 9, 30, "(0-3 or Q to quit)");
    return want;
}

TEST(ColourDialog, ShowsTheSixteenColoursAndAsksWhichToChange) {
    Session s;
    EXPECT_THROW(converter::change_colours(s.app), pc::ProgramEnded); // waits for a key
    EXPECT_EQ(pixels_differing(s.tm.pc, dialog_screen(s.app)->pc), 0);
    EXPECT_EQ(s.tm.pc.video.cursor_row, 8);
    EXPECT_EQ(s.tm.pc.video.cursor_column, 50);
}

TEST(ColourDialog, RedrawsTheChangedSwatchAtOnceAndKeepsAskingUntilQ) {
    Session s;
    s.tm.type_text("1");
    s.answer("17");
    EXPECT_THROW(converter::change_colours(s.app), pc::ProgramEnded);
    EXPECT_EQ(s.app.colour_map[1], 17);
    // 17 stored, only its bits 0-3 show: colour 1, on the whole swatch of CGA colour 1.
    EXPECT_EQ(pixels_differing(s.tm.pc, dialog_screen(s.app)->pc), 0);
    EXPECT_EQ(s.tm.pc.video.pixel(584, 43), 1);
    EXPECT_EQ(s.tm.pc.video.pixel(623, 52), 1);
}

TEST(ColourDialog, OtherKeysOnlyRepeatTheQuestionAndQErasesTheDialog) {
    Session s;
    s.tm.type_text("x4Q");
    s.tm.type({F1}); // two bytes, 0 and the scan code, each a key of its own
    s.tm.type_text("2");
    s.answer("6");
    s.tm.type_text("q");
    converter::change_colours(s.app);
    EXPECT_EQ(s.app.colour_map, (std::array<uint8_t, 4>{0, 3, 6, 15}));
    expect_screen(s); // nothing of the dialog is left
}

struct ColourRow {
    std::string label;
    std::string reply;
    uint8_t stored;
};

class ColourReply : public testing::TestWithParam<ColourRow> {};

TEST_P(ColourReply, StoresTheLow8BitsOfTheNumber) {
    Session s;
    s.tm.type_text("0");
    s.answer(GetParam().reply);
    s.tm.type_text("q");
    s.app.colour_map[0] = 9;
    converter::draw_main_screen(s.app);
    converter::change_colours(s.app);
    EXPECT_EQ(s.app.colour_map[0], GetParam().stored);
    EXPECT_TRUE(s.tm.pc.console.input_line.empty());
    expect_screen(s);
}

INSTANTIATE_TEST_SUITE_P(Replies, ColourReply,
                         testing::Values(ColourRow{"InRange", "12", 12},
                                         ColourRow{"Seventeen", "17", 17},
                                         ColourRow{"Above255", "300", 44},
                                         ColourRow{"Negative", "-1", 255},
                                         ColourRow{"DigitsThenLetters", "7x", 7},
                                         ColourRow{"NoNumberKeepsTheColour", "abc", 9}),
                         test::CaseName());

// --- The command loop ----------------------------------------------------------------------

TEST(CommandLoop, QEndsInTextMode2WithStatus0) {
    test::TestMachine tm;
    tm.type_text("xq");
    EXPECT_EQ(converter::run_imgconv(tm.pc), 0);
    EXPECT_EQ(tm.pc.video.mode(), pc::MODE_TEXT_2);
}

TEST(CommandLoop, CapitalsDigitsAndExtendedKeysDoNothing) {
    Session s;
    s.tm.type_text("QIOMCDF1 ");
    s.tm.type({F1});
    s.run_loop();
    EXPECT_EQ(s.app.last_key, 0x3B);
    expect_screen(s);
}

TEST(CommandLoop, PromptsChangeOnlyTheirFields) {
    Session s;
    s.tm.type_text("i");
    s.answer("SPACE.CGA");
    s.tm.type_text("o");
    s.answer("space");
    s.tm.type_text("m");
    s.answer("14");
    s.run_loop();
    EXPECT_STREQ(s.app.input_name.data(), "SPACE.CGA");
    EXPECT_STREQ(s.app.output_name.data(), "space.pcx");
    EXPECT_EQ(s.app.output_mode, 14);
    expect_screen(s);
}

TEST(CommandLoop, DisplayShowsThePictureUntilAKeyWhichIsDiscarded) {
    test::TempDir dir;
    test::CurrentFolder in(dir.path());
    test::write_file(dir / "pic.cga", cga_dump(0xFF)); // every pixel CGA colour 3
    Session s;
    s.tm.type_text("i");
    s.answer("pic.cga");
    s.tm.type_text("d");
    s.run_loop();
    EXPECT_EQ(s.tm.pc.video.mode(), pc::MODE_EGA_320) << "the picture waits for its key";
    EXPECT_EQ(s.tm.pc.video.pixel(319, 199), 15);

    s.tm.type_text("dq"); // the "q" only ends the display
    s.run_loop();
    EXPECT_EQ(s.app.last_key, 'd');
    expect_screen(s);
}

// --- Reports of failed file work -------------------------------------------------------------

struct InputRow {
    std::string label;
    std::string input_name; // "-" leaves it unset
    char command;
};

class UnreadableInput : public testing::TestWithParam<InputRow> {};

TEST_P(UnreadableInput, LeavesTheScreenAndSaysSoOnThePromptRow) {
    test::TempDir dir;
    test::CurrentFolder in(dir.path());
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe.cga").c_str(), 0644), 0);
    Session s;
    if (GetParam().input_name != "-") {
        s.tm.type_text("i");
        s.answer(GetParam().input_name);
    }
    s.tm.type_text("o");
    s.answer("out");
    s.tm.type({static_cast<uint16_t>(GetParam().command)});
    s.run_loop();
    expect_screen(s, "Can not open input file.");
    EXPECT_FALSE(fs::exists(dir / "out.pcx"));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, UnreadableInput,
    testing::Values(InputRow{"UnsetDisplay", "-", 'd'}, InputRow{"UnsetFile", "-", 'f'},
                    InputRow{"Empty", "", 'f'}, InputRow{"Missing", "none.cga", 'd'},
                    InputRow{"MissingFile", "none.cga", 'f'}, InputRow{"Folder", "folder", 'f'},
                    InputRow{"NamedPipe", "pipe.cga", 'd'}),
    test::CaseName());

TEST(Reports, ReplaceOneAnotherAndStayThroughOtherKeysUntilTheNextCommandKey) {
    Session s;
    converter::show_message(s.app, "Error writing output file.");
    s.tm.type_text("dXQ1"); // no input name: the longer report gives way to this one
    s.run_loop();
    expect_screen(s, "Can not open input file.");
    s.tm.type_text("m");
    s.answer("16");
    s.run_loop();
    expect_screen(s);
}

TEST(Reports, GoBeforeACommandDrawsOverThem) {
    Session s;
    converter::show_message(s.app, "Can not create output file.");
    s.tm.type_text("c"); // the dialog's question frame encloses the report's place
    s.run_loop();
    EXPECT_EQ(pixels_differing(s.tm.pc, dialog_screen(s.app)->pc), 0);
}

struct OutputRow {
    std::string label;
    std::string output_reply; // "-" leaves the output name unset
    std::string report;
};

class OutputFailure : public testing::TestWithParam<OutputRow> {};

TEST_P(OutputFailure, RedrawsTheScreenWithTheReport) {
    test::TempDir dir;
    test::CurrentFolder in(dir.path());
    test::write_file(dir / "pic.cga", cga_dump(0x1B));
    test::write_file(dir / "keep.pcx", std::string("an older picture"));
    fs::permissions(dir / "keep.pcx", fs::perms::owner_read);
    const bool to_full_device = GetParam().output_reply == "full";
    if (to_full_device) {
        if (!fs::exists("/dev/full")) {
            GTEST_SKIP() << "no device that is always full";
        }
        fs::create_symlink("/dev/full", dir / "full.pcx");
    }
    ASSERT_EQ(::mkfifo((dir / "pipe.pcx").c_str(), 0644), 0);
    Session s;
    s.tm.type_text("i");
    s.answer("pic.cga");
    if (GetParam().output_reply != "-") {
        s.tm.type_text("o");
        s.answer(GetParam().output_reply);
    }
    s.app.output_mode = 16;
    s.tm.type_text("f");
    s.run_loop();
    expect_screen(s, GetParam().report);
    EXPECT_EQ(test::read_file(dir / "keep.pcx"), "an older picture");
    if (to_full_device) {
        EXPECT_EQ(fs::read_symlink(dir / "full.pcx"), "/dev/full") << "the link is kept";
    }
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.pcx"));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, OutputFailure,
    testing::Values(OutputRow{"Unset", "-", "Can not create output file."},
                    OutputRow{"MissingFolder", "nofolder/x", "Can not create output file."},
                    OutputRow{"ReadOnlyFile", "keep", "Can not create output file."},
                    OutputRow{"NamedPipe", "pipe", "Can not create output file."},
                    OutputRow{"WriteFails", "full", "Error writing output file."}),
    test::CaseName());

} // namespace
