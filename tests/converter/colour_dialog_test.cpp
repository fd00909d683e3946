// The converter's colour dialog on a test machine: the sixteen colours and the question, each
// change drawn at once, the reply's number rules, and nothing of the dialog left after Q.
#include "converter/colour_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "pc/machine.h"
#include "support/test_helpers.h"
#include "tests/converter/converter_session.h"

namespace {

using converter::Converter;
using namespace converter_test;

// A failing row of a table is named by its label.
using test::operator<<;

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

} // namespace
