// The key script: keys, typed characters and quoted texts, the dump words with their files,
// comments, a byte-order mark at the start, and an error naming the word that is none of these,
// its invisible characters made visible.
#include "host/key_script.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/test_helpers.h"

namespace {

using Kind = host::ScriptWord::Kind;

struct Expected {
    Kind kind;
    uint16_t key;
    std::string file;
};

void expect_words(const std::string& script, const std::vector<Expected>& expected) {
    SCOPED_TRACE(script);
    const auto parsed = host::parse_key_script(script);
    ASSERT_TRUE(parsed) << parsed.error();
    const auto& words = parsed.value();
    ASSERT_EQ(words.size(), expected.size());
    size_t dump = 0; // the dump words' files are kept apart, in their order
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i].kind, expected[i].kind) << "word " << i;
        if (expected[i].kind == Kind::key) {
            EXPECT_EQ(words[i].key, expected[i].key) << "word " << i;
        } else {
            ASSERT_LT(dump, words.dump_count()) << "word " << i;
            EXPECT_EQ(words.file(dump++), expected[i].file) << "word " << i;
        }
    }
    EXPECT_EQ(dump, words.dump_count());
}

// The error a script gives (an empty text when it is taken).
std::string error_of(const std::string& script) {
    const auto parsed = host::parse_key_script(script);
    return parsed ? std::string() : parsed.error();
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
}

// A '"' at the start of a word always opens a quoted text, which types every character up to
// the next '"', blanks at either end included.
TEST(KeyScriptTest, QuotedTextKeepsLeadingTrailingAndInnerBlanks) {
    const uint16_t SPACE = 0x3920, A = 0x1E61, B = 0x3062;
    expect_words("\" a\"", {key(SPACE), key(A)});
    expect_words("\"a \"", {key(A), key(SPACE)});
    expect_words("\" a  b \"", {key(SPACE), key(A), key(SPACE), key(SPACE), key(B), key(SPACE)});
    expect_words("\" \"", {key(SPACE)});
    expect_words("F1 \"  \" F2", {key(0x3B00), key(SPACE), key(SPACE), key(0x3C00)});
    expect_words("\"a\" \" b\"", {key(A), key(SPACE), key(B)});
    // A quoted file name may hold blanks too.
    expect_words("shot \"my shot.png\"", {{Kind::shot, 0, "my shot.png"}});
}

// The quote itself: a lone '"' now opens a quoted text, so the quote has a name.
TEST(KeyScriptTest, QuoteIsTypedByItsNameAndALoneQuoteIsUnterminated) {
    expect_words("Quote quote QUOTE", {key(0x2822), key(0x2822), key(0x2822)});
    for (const char* script : {"\"", "F1 \" F2", "\"\n\"", "Quote \"ab"}) {
        EXPECT_NE(error_of(script).find("unterminated quoted text"), std::string::npos)
            << script << ": " << error_of(script);
    }
}

// A quoted text ends on its own line: a line end could not be typed, so the quote left open
// is reported at the end of its line, and the lines after it are not part of the message.
TEST(KeyScriptTest, AQuoteLeftOpenIsReportedAtItsLineEnd) {
    const std::string error = error_of("F1 \"SHIP Enter\r\nF2 \"x\"\n");
    EXPECT_EQ(error, "unterminated quoted text in the key script: \"SHIP Enter");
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
        const auto parsed = host::parse_key_script(script);
        ASSERT_FALSE(parsed) << script;
        EXPECT_NE(parsed.error().find(word), std::string::npos) << parsed.error();
    }
}

TEST(KeyScriptTest, DumpWordWithoutAFileAndUnclosedQuoteAreErrors) {
    for (const char* script : {"F1 shot", "text", "F10 state  # comment"}) {
        const auto parsed = host::parse_key_script(script);
        ASSERT_FALSE(parsed) << script;
        EXPECT_NE(parsed.error().find("file"), std::string::npos) << parsed.error();
    }
    const auto unclosed = host::parse_key_script("F1 \"SHIP Enter");
    ASSERT_FALSE(unclosed);
    EXPECT_NE(unclosed.error().find("\"SHIP Enter"), std::string::npos) << unclosed.error();
}

// The whole script is checked as UTF-8 (RFC 3629) before it is split into words, comments
// included; the error names the offset, from 0, of the first byte of the broken sequence.
TEST(KeyScriptTest, InvalidUtf8IsRefusedNamingItsByteOffset) {
    const struct {
        const char* what;
        std::string script;
        size_t offset;
    } cases[] = {
        {"truncated at the end, 2 bytes", "F1 \xC3", 3},
        {"truncated at the end, 3 bytes", "ab \xE2\x82", 3},
        {"truncated at the end, 4 bytes", "\xF0\x9F\x98", 0},
        {"truncated before a blank", "\xC3 F1", 0},
        {"bad continuation in a quoted text", "F1 \"\xE2\x82\x41\"", 4},
        {"a lead byte as continuation", "q \xC3\xC3", 2},
        {"overlong '/' in 2 bytes", "\xC0\xAF", 0},
        {"overlong in 2 bytes, C1", "F1 \xC1\xBF", 3},
        {"overlong '/' in 3 bytes", "x \xE0\x80\xAF", 2},
        {"overlong '/' in 4 bytes", "\xF0\x80\x80\xAF", 0},
        {"surrogate U+D800", "F1 \xED\xA0\x80", 3},
        {"surrogate U+DFFF", "\"\xED\xBF\xBF\"", 1},
        {"U+110000, above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"lead F5h, above U+10FFFF", "ab\xF5\x80\x80\x80", 2},
        {"byte FFh", "Enter \xFF", 6},
        {"lone continuation byte", "\x80", 0},
        {"lone continuation byte after a word", "F10 \xBF", 4},
        {"continuation byte after a whole character", "\xC3\xA9\xA9", 2},
        {"in a comment", "F1 # caf\xE9\nF2", 8},
        {"after a good character beyond ASCII", "\"\xC3\xA9\" \xE9", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(error_of(c.script),
                  "invalid UTF-8 at byte " + std::to_string(c.offset) + " of the key script")
            << c.what;
    }
}

// UTF-8 that is valid stays valid at the edges of the ranges above; a character beyond code
// page 437 is then an unknown word, as before, and in a comment harmless.
TEST(KeyScriptTest, ValidUtf8OutsideCodePage437IsAnUnknownWord) {
    for (const std::string script : {"\xC2\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xF0\x90\x80\x80",
                                     "\xF4\x8F\xBF\xBF", "\"a\xE2\x82\xAC\""}) {
        EXPECT_EQ(error_of(script).rfind("unknown word in the key script: ", 0), 0u)
            << error_of(script);
    }
    expect_words("# caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\nF1", {key(0x3B00)});
    expect_words("\xC3\xA9 \"\xE2\x96\x88\"", {key(0x0082), key(0x00DB)}); // é, full block
}

// Editors on some systems begin a UTF-8 file with a byte-order mark (EF BB BF). At the very
// start of a script it is passed over and the rest read as usual; offsets still count from the
// file's first byte.
TEST(KeyScriptTest, AByteOrderMarkAtTheVeryStartIsPassedOver) {
    const std::string BOM = "\xEF\xBB\xBF";
    expect_words(BOM + "F1", {key(0x3B00)});
    expect_words(BOM + "# a comment\nF1 q", {key(0x3B00), key(0x1071)});
    expect_words(BOM + "\"a\"", {key(0x1E61)});
    expect_words(BOM + "shot a.png", {{Kind::shot, 0, "a.png"}});
    expect_words(BOM, {});
    EXPECT_EQ(error_of(BOM + "F1 \xFF"), "invalid UTF-8 at byte 6 of the key script");
}

// Anywhere but the very start a byte-order mark is part of a word, and an error that shows a
// word shows each invisible character in it as <U+XXXX>: the word that looks right on the
// screen shows what is wrong with it. A visible character beyond ASCII is shown as it is.
TEST(KeyScriptTest, AnErrorShowsTheInvisibleCharactersOfAWord) {
    const std::string NOTE = " (<U+XXXX> stands for an invisible character)";
    const std::string UNKNOWN = "unknown word in the key script: ";
    const std::pair<std::string, std::string> cases[] = {
        {"F1 \xEF\xBB\xBF"
         "F2",
         UNKNOWN + "<U+FEFF>F2" + NOTE},
        {" \xEF\xBB\xBF"
         "F1",
         UNKNOWN + "<U+FEFF>F1" + NOTE}, // after a blank
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "F1",
         UNKNOWN + "<U+FEFF>F1" + NOTE}, // a second one
        {"F1\xEF\xBB\xBF", UNKNOWN + "F1<U+FEFF>" + NOTE},
        {"\"a\xEF\xBB\xBF\"", UNKNOWN + "\"a<U+FEFF>\"" + NOTE},
        {"F1\xC2\xA0", UNKNOWN + "F1<U+00A0>" + NOTE},                     // no-break space
        {"Enter\xE2\x80\x8B", UNKNOWN + "Enter<U+200B>" + NOTE},           // zero-width space
        {"\xE2\x80\x8D\xE2\x80\x8E", UNKNOWN + "<U+200D><U+200E>" + NOTE}, // joiner, mark
        {"\x1B[31m", UNKNOWN + "<U+001B>[31m" + NOTE},                     // a terminal's escape
        {"Esc\x7F", UNKNOWN + "Esc<U+007F>" + NOTE},
        {"\"a\tb\"", UNKNOWN + "\"a<U+0009>b\"" + NOTE}, // a tab, quoted
        {"\"ab\xE2\x80\x8B", "unterminated quoted text in the key script: \"ab<U+200B>" + NOTE},
        {"\xE2\x82\xAC", UNKNOWN + "\xE2\x82\xAC"}, // the euro sign, visible: no note
        {"Blah", UNKNOWN + "Blah"},
    };
    for (const auto& [script, message] : cases) {
        EXPECT_EQ(error_of(script), message);
    }
    // A long word is cut at 60 bytes of the script, its marks written in full.
    const std::string long_word = std::string(58, 'x') + "\xC2\xA0" + "yyyy";
    EXPECT_EQ(error_of(long_word), UNKNOWN + std::string(58, 'x') + "<U+00A0>..." + NOTE);
}

// A script file saved with a byte-order mark runs as the same script without one.
TEST(KeyScriptTest, AScriptFileWithAByteOrderMarkRuns) {
    test::TempDir dir;
    test::write_file(dir / "s.keys", std::string("\xEF\xBB\xBF"
                                                 "F10 state end.txt\n"));
    const auto run =
        test::run_executable(SPRIVOX_EXE, {"--headless", "--keys-file", "s.keys"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::read_file(dir / "end.txt"), "mode 3\ncursor 0 0\nbells 0\n");
}

// A script larger than the bound is refused as a whole, naming the bound, before any of it is
// read as words; one of the bound itself is taken.
TEST(KeyScriptTest, AScriptPastTheBoundIsRefused) {
    EXPECT_EQ(host::KEY_SCRIPT_MAX_BYTES, 16u * 1024 * 1024);
    std::string script(host::KEY_SCRIPT_MAX_BYTES, ' ');
    script.replace(script.size() - 2, 2, "F1");
    const auto taken = host::parse_key_script(script);
    ASSERT_TRUE(taken) << taken.error();
    EXPECT_EQ(taken.value().size(), 1u);
    script += ' ';
    EXPECT_EQ(error_of(script), "the key script is larger than 16 MB (16777216 bytes), the most "
                                "a key script may have");
    EXPECT_EQ(host::key_script_too_large("s.keys"),
              "the key script s.keys is larger than 16 MB (16777216 bytes), the most a key "
              "script may have");
}

// A parsed key is four bytes, and a parsed script holds little more than its keys: the dump
// words' files are kept in one block apart, not a string in every word.
TEST(KeyScriptTest, AParsedScriptOfManyKeysStaysSmall) {
    EXPECT_EQ(sizeof(host::ScriptWord), 4u);
    constexpr size_t KEYS = 100000;
    std::string keys;
    for (size_t i = 0; i < KEYS; ++i) {
        keys += i % 2 == 0 ? "a " : "Enter\n";
    }
    const auto parsed = host::parse_key_script(keys);
    ASSERT_TRUE(parsed) << parsed.error();
    ASSERT_EQ(parsed.value().size(), KEYS);
    // The capacity held, not just the size: 4 bytes a key and the empty block of files.
    EXPECT_LE(parsed.value().bytes_held(), KEYS * sizeof(host::ScriptWord) + 64);
    EXPECT_LE(parsed.value().bytes_held(), keys.size() + 64); // a key takes 4 bytes of script

    constexpr size_t DUMPS = 20000;
    std::string dumps;
    for (size_t i = 0; i < DUMPS; ++i) {
        dumps += "shot s" + std::to_string(i % 10) + ".png\n";
    }
    const auto with_files = host::parse_key_script(dumps);
    ASSERT_TRUE(with_files) << with_files.error();
    ASSERT_EQ(with_files.value().dump_count(), DUMPS);
    EXPECT_EQ(with_files.value().file(DUMPS - 1), "s9.png");
    // 4 bytes of word, 4 of the file's end and the file's 6 bytes, for 12 bytes of script.
    EXPECT_LE(with_files.value().bytes_held(), DUMPS * 14 + 64);
}

} // namespace
