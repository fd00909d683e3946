// Tests of the file name editor (the offer of the stored name, typing, erasing, refused keys,
// the length limit) and of the two operations that complete a name.
#include "sprite_cutter/shell/file_name_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "host/key_script.h"
#include "pc/bios.h"
#include "sprite_cutter/core/text_screen.h"
#include "support/test_helpers.h"
#include "support/test_machine.h"

namespace {

using sprite_cutter::ATTR_HIGHLIGHT;
using sprite_cutter::ATTR_NORMAL;
using sprite_cutter::NameBuffer;
using test::CaseName;

// The buffer starts zeroed and only the characters are copied, so the zero after them ends the
// name. The text must be shorter than the buffer, as nothing here checks its length.
NameBuffer make_name(const std::string& text) {
    NameBuffer name{};
    std::memcpy(name.data(), text.data(), text.size());
    return name;
}

// The editor on a cleared text screen, with its own name buffer.
struct Editor {
    // The cleared screen gives every cell a blank with the normal attribute, which
    // message_area_blank later takes as the untouched state.
    Editor() {
        pc::bios::set_video_mode(tm.pc, pc::MODE_TEXT_2);
        sprite_cutter::scr_clear(tm.pc, ATTR_NORMAL);
    }
    // Keys go to the end of the queue, so calls can alternate with tm.type and are read in the
    // order written. A script that doesn't parse fails the test and queues nothing.
    void keys(const std::string& script) {
        const auto words = host::parse_key_script(script);
        ASSERT_TRUE(words) << words.error();
        for (const auto& word : words.value()) {
            tm.keys.keys.push_back(word.key);
        }
    }
    // Works on the editor's own name buffer, so a stored name must be set before the call. If the
    // keys run out first, it ends with pc::ProgramEnded instead of a result.
    uint16_t run() { return sprite_cutter::enter_file_name(tm.pc, name); }
    // Runs the editor until it waits for a key that was not given; the screen stays as it
    // stood at that wait.
    void run_until_keys_run_out() { EXPECT_THROW(run(), pc::ProgramEnded); }
    // Reads characters from the display's cells and ignores their attributes. The range has to
    // stay within one row.
    std::string text(int row, int column, int length) const {
        std::string out;
        for (int c = column; c < column + length; ++c) {
            out += static_cast<char>(tm.pc.video.cell(row, c).character);
        }
        return out;
    }
    uint8_t attr(int row, int column) const { return tm.pc.video.cell(row, column).attribute; }
    // Covers the two rows of the prompt inside the frame. A blank in the highlight attribute
    // counts as a leftover too, so the editor has to restore the colours as well as the
    // characters.
    bool message_area_blank() const {
        for (int row = 12; row <= 13; ++row) {
            for (int column = 2; column <= 78; ++column) {
                if (text(row, column, 1) != " " || attr(row, column) != ATTR_NORMAL) {
                    return false;
                }
            }
        }
        return true;
    }
    // Reads up to the first zero byte, so anything left behind the end of the name doesn't show
    // here.
    std::string name_text() const { return name.data(); }

    test::TestMachine tm;
    NameBuffer name{};
};

// The result is the length of the accepted name, or 0 for a cancel. The name is checked separately
// because a cancel may leave text in it: "A B Esc" returns 0 with "AB" in the buffer.
struct EditCase {
    const char* label;
    const char* stored;
    const char* keys;
    uint16_t result;
    const char* name_after;
    unsigned bells;
    friend std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.label; }
};

// The first key decides what happens to the offer: Enter keeps it, while any other key tried here
// drops it, even a refused one. With "F1 A Enter" on SHIP.pcx, F1 empties the field and beeps,
// then A makes a name of length 1. Quoted text in a script is typed character by character, so the
// last case gives six keys.
const EditCase EDIT_CASES[] = {
    {"EnterKeepsTheOffer", "SHIP.pcx", "Enter", 8, "SHIP.pcx", 0},
    {"TypingReplacesTheOffer", "SHIP.pcx", "B Enter", 1, "B", 0},
    {"EscFirstEmptiesTheName", "SHIP.pcx", "Esc", 0, "", 0},
    {"BackspaceTakesTheLastBack", "", "A B Backspace D Enter", 2, "AD", 0},
    {"EscKeepsWhatWasTyped", "", "A B Esc", 0, "AB", 0},
    {"BackspaceOnEmptyFieldIsSilent", "", "Backspace Backspace C Enter", 1, "C", 0},
    {"BackspaceFirstDropsTheOffer", "SHIP.pcx", "Backspace X Enter", 1, "X", 0},
    {"EnterOnEmptyFieldIsCancel", "", "Enter", 0, "", 0},
    {"FunctionKeyWhileTypingBeepsOnce", "", "A F1 B Enter", 2, "AB", 1},
    {"ArrowWhileTypingBeepsOnce", "", "A Left B Enter", 2, "AB", 1},
    {"ExtendedKeyFirstDropsTheOffer", "SHIP.pcx", "F1 A Enter", 1, "A", 1},
    {"SpaceAndTabAreRefused", "", "A Space Tab B Enter", 2, "AB", 2},
    {"ControlCodesAreRefused", "", "A Ctrl+A Ctrl+Backspace B Enter", 2, "AB", 2},
    {"PunctuationIsAccepted", "", "\"..\\a~!\" Enter", 6, "..\\a~!", 0},
};

class FileNameEntryKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(FileNameEntryKeys, GivesTheNameItsLengthAndTheBeeps) {
    const EditCase& c = GetParam();
    Editor editor;
    editor.name = make_name(c.stored);
    editor.keys(c.keys);
    EXPECT_EQ(editor.run(), c.result);
    EXPECT_EQ(editor.name_text(), c.name_after);
    EXPECT_EQ(editor.tm.pc.bells(), c.bells);
    // An extended key comes as a zero and then a scan code. If the second were left unread, it
    // would be taken for a typed character or stay in the queue.
    EXPECT_TRUE(editor.tm.keys.keys.empty()) << "every key is read, the scan codes too";
    EXPECT_TRUE(editor.message_area_blank());
}

INSTANTIATE_TEST_SUITE_P(FileNameEntry, FileNameEntryKeys, ::testing::ValuesIn(EDIT_CASES),
                         CaseName());

TEST(FileNameEntry, CharactersFromEightyHexUpBeep) {
    Editor editor;
    editor.keys("A");
    // The character is in the low byte and the scan code above it is zero. As the low byte isn't
    // zero, these are characters and not extended keys, and each of the three costs one beep.
    editor.tm.type({0x0082, 0x00E0, 0x00FF}); // typed with Alt and the keypad
    editor.keys("B Enter");
    EXPECT_EQ(editor.run(), 2);
    EXPECT_EQ(editor.name_text(), "AB");
    EXPECT_EQ(editor.tm.pc.bells(), 3u);
}

TEST(FileNameEntry, ShowsThePromptAndOffersTheStoredName) {
    Editor editor;
    editor.name = make_name("SHIP.pcx");
    editor.run_until_keys_run_out();
    // "Filename: " takes ten cells from column 2, so the name starts at column 12, where the
    // cursor waits.
    EXPECT_EQ(editor.text(12, 2, 18), "Filename: SHIP.pcx");
    EXPECT_EQ(editor.text(13, 2, 57), "Press Enter to accept filename.  Press Esc to cancel.    ");
    // "Enter" starts six characters into the line, at column 8, and "Esc " 39 characters in, at
    // column 41. The space after "Esc" is highlighted too, hence 44; the neighbours on both sides
    // must be normal.
    for (int column : {8, 12, 41, 44}) { // the first and last letters of "Enter" and "Esc "
        EXPECT_EQ(editor.attr(13, column), ATTR_HIGHLIGHT) << column;
    }
    for (int column : {7, 13, 40, 45}) {
        EXPECT_EQ(editor.attr(13, column), ATTR_NORMAL) << column;
    }
    EXPECT_EQ(editor.tm.pc.video.cursor_row, 12);
    EXPECT_EQ(editor.tm.pc.video.cursor_column, 12) << "on the first character of the name";
}

TEST(FileNameEntry, FirstTypedKeyBlanksTheWholeOffer) {
    Editor editor;
    editor.name = make_name("SHIP.pcx");
    editor.keys("B");
    editor.run_until_keys_run_out();
    // The offer filled columns 12 to 19. B overwrites its first letter, and the other seven must
    // turn blank, or the screen would show "BHIP.pcx".
    EXPECT_EQ(editor.text(12, 12, 9), "B        ");
    EXPECT_EQ(editor.tm.pc.video.cursor_column, 13);
}

TEST(FileNameEntry, BackspaceErasesTheCharacterOnScreen) {
    Editor editor;
    editor.keys("A B C Backspace");
    editor.run_until_keys_run_out();
    // The erased C stood in column 14, so that cell is blank again and the cursor is back on it.
    EXPECT_EQ(editor.text(12, 12, 3), "AB ");
    EXPECT_EQ(editor.tm.pc.video.cursor_column, 14);
}

TEST(FileNameEntry, StopsAtSixtyThreeCharactersWithABeep) {
    Editor editor;
    // Of the 70 characters 63 are taken and 7 beep. Backspace leaves 62, Y fills the last place
    // and Z is refused, which makes the eighth beep.
    const std::string typed(70, 'N');
    editor.tm.type_text(typed);
    editor.keys("Backspace Y Z Enter"); // erasing makes room for one again
    EXPECT_EQ(editor.run(), 63);
    EXPECT_EQ(editor.name_text(), std::string(62, 'N') + "Y");
    EXPECT_EQ(editor.tm.pc.bells(), 7u + 1u);
    // The byte after the 63rd character must remain the end of the name.
    EXPECT_EQ(editor.name[63], '\0');
}

TEST(FileNameEntry, FullFieldEndsBeforeTheFrame) {
    Editor editor;
    editor.tm.type_text(std::string(80, 'N'));
    editor.run_until_keys_run_out();
    // 63 characters from column 12 end at column 74. Columns 75 to 78 stay blank, and column 79 is
    // where the main screen has its right border.
    EXPECT_EQ(editor.text(12, 12, 63), std::string(63, 'N'));
    EXPECT_EQ(editor.text(12, 75, 4), "    ");
}

TEST(FileNameEntry, CtrlCEndsTheProgramAsDosDoes) {
    Editor editor;
    editor.keys("A Ctrl+C");
    // Running out of keys throws the same exception type, so the exit status has to be checked as
    // well.
    try {
        editor.run();
        FAIL() << "the editor returned";
    } catch (const pc::ProgramEnded& ended) {
        EXPECT_EQ(ended.exit_status(), pc::EXIT_INTERRUPTED);
    }
}

struct ExtensionCase {
    const char* name;
    const char* extension;
    const char* expected;
    friend std::ostream& operator<<(std::ostream& out, const ExtensionCase& c) {
        return out << c.name << " " << c.extension;
    }
};

class FileNameEntryAddExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(FileNameEntryAddExtension, AppendsOnlyWhenTheNameHasNoDot) {
    NameBuffer name = make_name(GetParam().name);
    sprite_cutter::add_extension(name, GetParam().extension);
    EXPECT_STREQ(name.data(), GetParam().expected);
}

// A dot anywhere in the name stops the extension, even at the end or in a directory part:
// "..\SHIP" stays without one.
INSTANTIATE_TEST_SUITE_P(FileNameEntry, FileNameEntryAddExtension,
                         ::testing::Values(ExtensionCase{"SHIP", ".pcx", "SHIP.pcx"},
                                           ExtensionCase{"SHIP.", ".pcx", "SHIP."},
                                           ExtensionCase{"SHIP.PIC", ".pcx", "SHIP.PIC"},
                                           ExtensionCase{"..\\SHIP", ".spe", "..\\SHIP"},
                                           ExtensionCase{"A.B", ".bak", "A.B"},
                                           ExtensionCase{"SHIP", ".bak", "SHIP.bak"}));

TEST(FileNameEntry, AddExtensionNeverRunsPastTheBuffer) {
    NameBuffer name = make_name(std::string(125, 'N'));
    sprite_cutter::add_extension(name, ".pcx");
    // 125 characters leave room for two more before the end of the name, so ".pcx" is cut to ".p".
    // Comparing the text up to its zero byte also shows that the name is still terminated.
    EXPECT_EQ(std::string(name.data()), std::string(125, 'N') + ".p");
}

struct BaseCase {
    const char* name;
    const char* expected;
    friend std::ostream& operator<<(std::ostream& out, const BaseCase& c) { return out << c.name; }
};

class FileNameEntryBaseName : public ::testing::TestWithParam<BaseCase> {};

TEST_P(FileNameEntryBaseName, CutsAtTheFirstDot) {
    NameBuffer target;
    // The filler makes a missing terminator visible: "SHIP" would be followed by # characters. For
    // an empty result, the first byte must have been overwritten with zero.
    target.fill('#');
    sprite_cutter::base_name(target, make_name(GetParam().name));
    EXPECT_STREQ(target.data(), GetParam().expected);
}

// The cut doesn't look for a directory part, so "..\SHIP.spe" starts with its first dot and gives
// an empty name.
INSTANTIATE_TEST_SUITE_P(FileNameEntry, FileNameEntryBaseName,
                         ::testing::Values(BaseCase{"SHIP.spe", "SHIP"}, BaseCase{"A.B.C", "A"},
                                           BaseCase{"..\\SHIP.spe", ""}, BaseCase{"SHIP", "SHIP"},
                                           BaseCase{"", ""}));

} // namespace
