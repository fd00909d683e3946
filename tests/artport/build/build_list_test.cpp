// A build list split into words as a shell would, without one: quotes, comments, blanks and the
// faults that name their line.
#include <gtest/gtest.h>

#include "artport/build/build_list.h"

namespace {

using Words = std::vector<std::string>;

TEST(ArtportBuildList, SplitsLinesIntoWords) {
    const struct {
        const char* text;
        // Each pair is a line's number, counted from 1 over blank and comment lines too, and its
        // words. Lines without words give no entry, so "png X Y" after three such lines is number
        // 4.
        std::vector<std::pair<int, Words>> lines;
    } cases[] = {
        {"pcx a.png A.PCX --mode 16\n", {{1, {"pcx", "a.png", "A.PCX", "--mode", "16"}}}},
        {"# only a comment\n\n  \t\npng X Y\n", {{4, {"png", "X", "Y"}}}},
        {"sprite \"my ship.png\" S.SPE # the ship\n", {{1, {"sprite", "my ship.png", "S.SPE"}}}},
        {"info a\"b c\"d \"\"\n", {{1, {"info", "ab cd", ""}}}},
        {"info a#b \"#c\"\n", {{1, {"info", "a#b", "#c"}}}}, // '#' begins a comment only at a word
        {"info ART\\SHIP.PCX\r\ninfo last",
         {{1, {"info", "ART\\SHIP.PCX"}}, {2, {"info", "last"}}}},
    };
    for (const auto& c : cases) {
        const auto split = artport::split_list(c.text);
        ASSERT_TRUE(split) << c.text << split.error();
        std::vector<std::pair<int, Words>> lines;
        for (const auto& line : split.value()) {
            // Copied into pairs so that one comparison covers the numbers, the words and how many
            // lines there are.
            lines.emplace_back(line.number, line.words);
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(ArtportBuildList, AFaultNamesItsLine) {
    const struct {
        // A std::string, since a C string would end at the NUL: the second case passes its length,
        // 7 + 1 + 6 bytes and then the NUL as the fifteenth.
        std::string text;
        const char* fault;
    } cases[] = {
        {"info a\ninfo \"b\n", "2: a quote that is not closed"},
        {std::string("info a\n\ninfo b\0c\n", 15), "3: a NUL byte, which no command line holds"},
    };
    for (const auto& c : cases) {
        const auto split = artport::split_list(c.text);
        ASSERT_FALSE(split);
        EXPECT_EQ(split.error(), c.fault);
    }
}

// The words written back read as the same words.
TEST(ArtportBuildList, WordsWrittenBackSplitTheSame) {
    // One word for each reason to quote: a blank, emptiness, a leading '#', a tab. The backslash
    // stays bare because the splitter takes it as an ordinary character.
    const Words words{"sprite", "my ship.png", "", "#x", "a\\b", "t\tab"};
    const std::string text = artport::list_line_text(words);
    EXPECT_EQ(text, "sprite \"my ship.png\" \"\" \"#x\" a\\b \"t\tab\"");
    const auto split = artport::split_list(text);
    ASSERT_TRUE(split);
    EXPECT_EQ(split.value().at(0).words, words);
}

} // namespace
