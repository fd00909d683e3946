// Tests of the picture file dialog (the name it opens, the not-found and invalid messages,
// the name offered again) and of the help screen that follows it.
#include "sprite_cutter/shell/picture_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/key_script.h"
#include "sprite_cutter/core/text_screen.h"
#include "sprite_cutter/shell/main_menu.h"
#include "support/dialog_support.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using sprite_cutter::ATTR_HIGHLIGHT;

using test::CaseName;
using test::expect_blank;
using test::expect_lines;
using test::Line;
using test::lowest_free_descriptor;
using test::Shot;
using test::take_shot;

// The dialog on the main screen, in an empty temporary folder made the current one.
struct Dialog : test::Shell<> {
    // The parent of a bare name is the folder itself, so nothing is created for it, while
    // "pics/Ship.PCX" gets its "pics" folder first. Every byte is the same, so the size is all
    // that sets one test file apart from another.
    void file(const std::string& name, size_t size_bytes) {
        fs::create_directories((dir / name).parent_path());
        test::write_file(dir / name, std::vector<uint8_t>(size_bytes, 0x0A));
    }
    // The tests expect 1 when a file was accepted and 0 when the dialog was cancelled.
    uint16_t choose() { return sprite_cutter::choose_picture_file(app); }
    // Runs the dialog until it waits for a key that was not given.
    void run_until_keys_run_out() { EXPECT_THROW(choose(), pc::ProgramEnded); }
    std::string picture_name() const { return app.picture_name.data(); }
};

// Rows 16 to 23, with the empty rows listed too, so that text left over in them is noticed.
const std::vector<Line> DIALOG_TEXTS = {
    {16, "Load PC Paintbrush File"},
    {17, ""},
    {18, "The image must have been created when PC Paintbrush was installed for an"},
    {19, "IBM VGA or MCGA screen mode."},
    {20, ""},
    {21, "If you don't include a filename extension, .PCX will be added to the ", {".PCX"}},
    {22, "filename."},
    {23, ""},
};

// Only the prompt rows 12 and 13 are cleared on a cancel; the explanation below them stays on the
// screen.
TEST(PictureDialog, EscAtThePromptCancelsAndLeavesTheTexts) {
    Dialog dialog;
    dialog.type("Esc");
    EXPECT_EQ(dialog.choose(), 0);
    EXPECT_EQ(dialog.picture_name(), "");
    const Shot after = take_shot(dialog.tm.pc);
    expect_lines(after, DIALOG_TEXTS);
    expect_blank(after, 12, 13);
    EXPECT_TRUE(dialog.message_shots().empty());
}

// on_disk is a host path with "/", typed is a DOS name with "\". The accepted name keeps the typed
// spelling, not the one on disk: "SHIP" finds ship.pcx but leaves "SHIP.pcx".
struct AcceptCase {
    const char* label;
    const char* on_disk;
    size_t size_bytes;
    const char* typed;
    const char* accepted;
    friend std::ostream& operator<<(std::ostream& out, const AcceptCase& c) {
        return out << c.label;
    }
};

class PictureDialogAccepts : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(PictureDialogAccepts, LeavesTheNameWithItsExtension) {
    const AcceptCase& c = GetParam();
    Dialog dialog;
    dialog.file(c.on_disk, c.size_bytes);
    // The quotes make the key script type the name as text, whereas Enter outside them is the key.
    dialog.type(std::string("\"") + c.typed + "\" Enter");
    EXPECT_EQ(dialog.choose(), 1);
    EXPECT_EQ(dialog.picture_name(), c.accepted);
    EXPECT_TRUE(dialog.message_shots().empty());
    EXPECT_EQ(dialog.tm.pc.bells(), 0u);
    // A new descriptor always takes the lowest free number, so a file still open would make this
    // number differ from the one noted at the start.
    EXPECT_EQ(lowest_free_descriptor(), dialog.free_descriptor) << "a file was left open";
    const Shot after = take_shot(dialog.tm.pc);
    expect_blank(after, 12, 13);
    expect_lines(after, DIALOG_TEXTS);
}

// 128 bytes is the smallest size accepted here; the refused cases hold the other side of that
// limit with 127.
INSTANTIATE_TEST_SUITE_P(
    PictureDialog, PictureDialogAccepts,
    ::testing::Values(AcceptCase{"AddsPcx", "SHIP.pcx", 128, "SHIP", "SHIP.pcx"},
                      AcceptCase{"KeepsTheTypedExtension", "SHIP.BMP", 200, "SHIP.BMP", "SHIP.BMP"},
                      AcceptCase{"MatchesTheNameInAnyCase", "ship.pcx", 128, "SHIP", "SHIP.pcx"},
                      AcceptCase{"FindsTheFileInAFolder", "pics/Ship.PCX", 5000, "PICS\\SHIP",
                                 "PICS\\SHIP.pcx"}),
    CaseName());

// make prepares the folder before any key is read. problem begins with a space because it is
// joined directly to "File SHIP.pcx".
struct RefuseCase {
    const char* label;
    std::function<void(Dialog&)> make;
    const char* problem;
    friend std::ostream& operator<<(std::ostream& out, const RefuseCase& c) {
        return out << c.label;
    }
};

class PictureDialogRefuses : public ::testing::TestWithParam<RefuseCase> {};

// The message names the file; after a key the same name is offered again, and Enter alone
// tries that file once more.
TEST_P(PictureDialogRefuses, SaysWhyAndOffersTheNameAgain) {
    const RefuseCase& c = GetParam();
    Dialog dialog;
    c.make(dialog);
    // The first Enter tries SHIP.pcx and Space dismisses the message; the second Enter takes the
    // offered name as it stands and Space dismisses the second message. The dialog then offers the
    // name a third time with no key left, which ends the run.
    dialog.type("\"SHIP\" Enter Space Enter Space");
    dialog.run_until_keys_run_out();
    const auto messages = dialog.message_shots();
    ASSERT_EQ(messages.size(), 2u);
    for (const Shot* shot : messages) {
        expect_lines(*shot, {{12, std::string("File SHIP.pcx") + c.problem, {"SHIP.pcx"}},
                             {13, "Press any key to continue. "}});
    }
    // The last shot is the screen at the wait that got no key, so it shows the offer and not a
    // message.
    const Shot& offer = dialog.keys.shots.back();
    expect_lines(
        offer, {{12, "Filename: SHIP.pcx"},
                {13, "Press Enter to accept filename.  Press Esc to cancel.", {"Enter", "Esc "}}});
    EXPECT_EQ(offer.cursor_row, 12);
    // "Filename: " is 10 characters long and starts in column 2, so column 12 is the first
    // character of the offered name.
    EXPECT_EQ(offer.cursor_column, 12);
    expect_lines(offer, DIALOG_TEXTS);
    EXPECT_EQ(lowest_free_descriptor(), dialog.free_descriptor) << "a file was left open";
}

// A folder called SHIP.pcx counts as not found, and SHIP.BMP is not tried because the typed name
// has no extension and becomes SHIP.pcx. A file that exists but holds fewer than 128 bytes, even
// none, is invalid instead.
INSTANTIATE_TEST_SUITE_P(
    PictureDialog, PictureDialogRefuses,
    ::testing::Values(
        RefuseCase{"MissingFile", [](Dialog&) {}, " not found. "},
        RefuseCase{"FolderOfThatName", [](Dialog& d) { fs::create_directory(d.dir / "SHIP.pcx"); },
                   " not found. "},
        RefuseCase{"OtherExtensionOnly", [](Dialog& d) { d.file("SHIP.BMP", 500); },
                   " not found. "},
        RefuseCase{"EmptyFile", [](Dialog& d) { d.file("SHIP.pcx", 0); }, " is invalid. "},
        RefuseCase{"OneByteShortOfAHeader", [](Dialog& d) { d.file("SHIP.pcx", 127); },
                   " is invalid. "}),
    CaseName());

// By the time Esc is pressed the name SHIP.pcx has been stored and offered, so the cancel has to
// empty it as well as return 0.
TEST(PictureDialog, EscAtTheOfferAfterAMessageCancels) {
    Dialog dialog;
    dialog.type("\"SHIP\" Enter Space Esc");
    EXPECT_EQ(dialog.choose(), 0);
    EXPECT_EQ(dialog.picture_name(), "");
    expect_blank(take_shot(dialog.tm.pc), 12, 13);
}

TEST(PictureDialog, AcceptsTheFileOnceItIsThere) {
    Dialog dialog;
    dialog.file("SHIP.pcx", 127);
    // B is the first key at the offer and replaces the whole name instead of being added to it:
    // the result is "B.pcx", with nothing left of "SHIP.pcx".
    dialog.type("\"SHIP\" Enter Space B Enter");
    // Keys are only read inside choose(), so this file is already there when the dialog starts.
    // The single message comes from the 127 bytes of SHIP.pcx.
    dialog.file("B.pcx", 128);
    EXPECT_EQ(dialog.choose(), 1);
    EXPECT_EQ(dialog.picture_name(), "B.pcx");
    EXPECT_EQ(dialog.message_shots().size(), 1u);
}

// The editor keeps 63 characters of a longer name; with ".pcx" the name still fits the field
// when it is offered again.
class PictureDialogLongName : public ::testing::TestWithParam<size_t> {};

TEST_P(PictureDialogLongName, KeepsSixtyThreeCharactersAndTheExtension) {
    const size_t typed = GetParam();
    Dialog dialog;
    // No file is made, so Enter brings up a message and Space leads on to the offer, where the
    // keys run out.
    dialog.type("\"" + std::string(typed, 'N') + "\" Enter Space");
    dialog.run_until_keys_run_out();
    const std::string kept = std::string(63, 'N') + ".pcx";
    const int kept_length = static_cast<int>(kept.size());
    EXPECT_EQ(dialog.picture_name(), kept);
    // Each character past the 63rd is refused with one bell: 127 typed characters give 64 bells,
    // and 200 give 137.
    EXPECT_EQ(dialog.tm.pc.bells(), typed - 63);
    const auto messages = dialog.message_shots();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->text(12, 2, 5 + kept_length), "File " + kept);
    EXPECT_EQ(messages[0]->attr(12, 7), ATTR_HIGHLIGHT);
    // The name is 63 + 4 = 67 characters long and follows "File " from column 7, so its last
    // character stands in column 73. Checking both ends shows that the highlight covers the full
    // name.
    EXPECT_EQ(messages[0]->attr(12, 6 + kept_length), ATTR_HIGHLIGHT);
    const Shot& offer = dialog.keys.shots.back();
    expect_lines(offer, {{12, "Filename: " + kept}});
}

INSTANTIATE_TEST_SUITE_P(PictureDialog, PictureDialogLongName, ::testing::Values(127u, 128u, 200u));

// The help fills the same rows 16 to 23 as the dialog's texts, so a match also shows that those
// were replaced.
const std::vector<Line> HELP_TEXTS = {
    {16, "To Select a Sprite: "},
    {17, "The sprite is the area inside the box.  The arrow keys move the box by one", {"arrow"}},
    {18, "pixel.  The shifted arrow keys move the box by one character row or two ", {"shifted"}},
    {19,
     "character columns.  The Home, PgUp, PgDn, and End keys move the box ",
     {"Home, PgUp, PgDn,", "End"}},
    {20,
     "diagonally.  After selecting the sprite, press F10 or Enter to save the",
     {"F10", "Enter "}},
    {21, "sprite to a memory buffer, or press Esc to abandon the sprite.", {"Esc"}},
    {22, ""},
    {23, "Press any key to select sprite. "},
};

TEST(PictureDialog, HelpNamesThePictureAndTheModeAndWaitsForOneKey) {
    Dialog dialog;
    dialog.app.screen_mode = 19;
    dialog.file("SHIP.pcx", 128);
    // Enter accepts the picture and F1 is left over for the help screen, which takes any key.
    dialog.type("\"SHIP\" Enter F1");
    // The help shows the accepted name, so going on without one would only add misleading
    // failures.
    ASSERT_EQ(dialog.choose(), 1);
    sprite_cutter::show_selection_help(dialog.app);
    // An empty queue shows that the help took F1; a wait for a second key would have ended the
    // program with an exception.
    EXPECT_TRUE(dialog.keys.keys.empty());
    const Shot help = take_shot(dialog.tm.pc);
    expect_lines(
        help, {{12, "Will load PC Paintbrush image SHIP.pcx in mode 19.", {"SHIP.pcx"}}, {13, ""}});
    expect_lines(help, HELP_TEXTS);
    EXPECT_EQ(dialog.tm.pc.bells(), 0u);
}

} // namespace
