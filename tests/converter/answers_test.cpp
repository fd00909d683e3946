// The answers to the converter's prompts as the standard input gives them: a whole line for a
// name; a number read as formatted input reads it, within the field width, after blanks and
// empty lines, with the rest of its line discarded, so that the next answer starts on the next
// line; and a name set from text cut to the field.
#include "converter/answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_helpers.h"
#include "support/test_machine.h"

namespace {

constexpr uint16_t ENTER = 0x1C0D;

// A failing row of a table is named by its label.
using test::operator<<;

void type_lines(test::TestMachine& tm, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        tm.type_text(line);
        tm.type({ENTER});
    }
}

TEST(AnswerLine, IsTheWholeLineAsTypedWithoutItsEnd) {
    test::TestMachine tm;
    type_lines(tm, {"  SHIP 1.PCX ", "", "NEXT"});
    EXPECT_EQ(converter::read_answer_line(tm.pc), "  SHIP 1.PCX ");
    EXPECT_EQ(converter::read_answer_line(tm.pc), "");
    EXPECT_EQ(converter::read_answer_line(tm.pc), "NEXT");
}

struct NumberRow {
    std::string label;
    std::vector<std::string> lines;
    int width;
    bool read;
    int value; // what the value holds after the answer (it starts at 99)
};

class AnswerNumber : public testing::TestWithParam<NumberRow> {};

TEST_P(AnswerNumber, ReadsTheNumberAndDiscardsTheRestOfItsLine) {
    const NumberRow& row = GetParam();
    test::TestMachine tm;
    type_lines(tm, row.lines);
    type_lines(tm, {"after"});
    int value = 99;
    EXPECT_EQ(converter::read_answer_number(tm.pc, row.width, value), row.read);
    EXPECT_EQ(value, row.value);
    EXPECT_EQ(converter::read_answer_line(tm.pc), "after") << "the next answer's line";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerNumber,
    testing::Values(NumberRow{"Plain", {"12"}, 0, true, 12},
                    NumberRow{"BlanksFirst", {"   7"}, 0, true, 7},
                    NumberRow{"Negative", {"-3"}, 0, true, -3},
                    NumberRow{"LettersAfterAreDiscarded", {"16abc"}, 0, true, 16},
                    NumberRow{"EmptyLinesAreSkipped", {"", "", "14"}, 0, true, 14},
                    NumberRow{"TheWidthEndsTheNumber", {"1234"}, 2, true, 12},
                    NumberRow{"NoNumberLeavesTheValue", {"abc"}, 0, false, 99}),
    test::CaseName());

TEST(AnswerName, IsCutToTheFieldAndClearsWhatWasThere) {
    converter::NameField name{};
    converter::set_name(name, std::string(30, 'A'));
    EXPECT_EQ(std::string(name.data()), std::string(converter::NAME_MAX_CHARS, 'A'));
    EXPECT_EQ(name.back(), '\0');
    converter::set_name(name, "B.CGA");
    EXPECT_EQ(std::string(name.data()), "B.CGA");
    for (std::size_t i = 5; i < name.size(); ++i) {
        EXPECT_EQ(name[i], '\0') << i;
    }
}

} // namespace
