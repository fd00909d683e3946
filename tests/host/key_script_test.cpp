// The key script: keys, typed characters and quoted texts, the dump words with their files,
// comments, and an error naming the word that is none of these.
#include "pc/host/key_script.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kind = pc::host::ScriptWord::Kind;

struct Expected {
    Kind kind;
    uint16_t key;
    std::string file;
};

void expect_words(const std::string& script, const std::vector<Expected>& expected) {
    SCOPED_TRACE(script);
    const auto parsed = pc::host::parse_key_script(script);
    ASSERT_TRUE(parsed) << parsed.error();
    const auto& words = parsed.value();
    ASSERT_EQ(words.size(), expected.size());
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i].kind, expected[i].kind) << "word " << i;
        if (expected[i].kind == Kind::key) {
            EXPECT_EQ(words[i].key, expected[i].key) << "word " << i;
        } else {
            EXPECT_EQ(words[i].file, expected[i].file) << "word " << i;
        }
    }
}

Expected key(uint16_t code) {
    return {Kind::key, code, {}};
}

TEST(KeyScriptTest, KeysQuotedTextAndDumpWordsInOrder) {
    expect_words("F1 \"SHIP\" Enter shot a.png F10 state s.txt", {key(0x3B00),
                                                                  key(0x1F53),
                                                                  key(0x2348),
                                                                  key(0x1749),
                                                                  key(0x1950),
                                                                  key(0x1C0D),
                                                                  {Kind::shot, 0, "a.png"},
                                                                  key(0x4400),
                                                                  {Kind::state, 0, "s.txt"}});
    expect_words("text t.txt attr a.txt q 4 . H", {{Kind::text, 0, "t.txt"},
                                                   {Kind::attr, 0, "a.txt"},
                                                   key(0x1071),
                                                   key(0x0534),
                                                   key(0x342E),
                                                   key(0x2348)});
}

TEST(KeyScriptTest, CommentsRunToTheEndOfTheLineAndWhiteSpaceSeparates) {
    expect_words("F3 # F4 is not pressed\n\tF5  # nor F6\r\nEsc #",
                 {key(0x3D00), key(0x3F00), key(0x011B)});
    expect_words("", {});
    expect_words("  # only a comment\n\n", {});
}

TEST(KeyScriptTest, QuotedTextTypesEveryCharacterIncludingSpacesAndHashes) {
    expect_words("\"a b#c\"", {key(0x1E61), key(0x3920), key(0x3062), key(0x0423), key(0x2E63)});
    expect_words("\"\"", {});
    expect_words("\"é\"", {key(0x0082)}); // code page 437 written in UTF-8
    expect_words("\"", {key(0x2822)});    // a lone quote is a typed quote
}

TEST(KeyScriptTest, KeyNamesAreReadInAnyCase) {
    expect_words("enter ESC Shift+left kp4 f10",
                 {key(0x1C0D), key(0x011B), key(0x4B34), key(0x4B34), key(0x4400)});
}

TEST(KeyScriptTest, AWordThatIsNoKeyNoCharacterAndNoDumpIsNamedInTheError) {
    const std::pair<const char*, const char*> cases[] = {
        {"F1 Blah F2", "Blah"},        {"ab", "ab"}, {"F13", "F13"}, {"Ctrl+KP4", "Ctrl+KP4"},
        {"\"SHIP\" Enterr", "Enterr"},
    };
    for (const auto& [script, word] : cases) {
        const auto parsed = pc::host::parse_key_script(script);
        ASSERT_FALSE(parsed) << script;
        EXPECT_NE(parsed.error().find(word), std::string::npos) << parsed.error();
    }
}

TEST(KeyScriptTest, DumpWordWithoutAFileAndUnclosedQuoteAreErrors) {
    for (const char* script : {"F1 shot", "text", "F10 state  # comment"}) {
        const auto parsed = pc::host::parse_key_script(script);
        ASSERT_FALSE(parsed) << script;
        EXPECT_NE(parsed.error().find("file"), std::string::npos) << parsed.error();
    }
    const auto unclosed = pc::host::parse_key_script("F1 \"SHIP Enter");
    ASSERT_FALSE(unclosed);
    EXPECT_NE(unclosed.error().find("\"SHIP Enter"), std::string::npos) << unclosed.error();
}

} // namespace
