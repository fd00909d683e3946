// Key names of the key script and the BIOS codes they stand for, typed characters, and the
// script word that gives each named key back.
#include "host/key_names.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "host/key_script.h"
#include "host/window/window_record.h"

namespace {

// A few keys of each kind, against the codes the PC's BIOS gives for them.
TEST(KeyNamesTest, HandPickedKeysGiveTheCodesTheBiosGives) {
    const std::pair<const char*, uint16_t> cases[] = {
        {"F1", 0x3B00},
        {"F11", 0x8500},
        {"Shift+F1", 0x5400},
        {"Alt+F4", 0x6B00},
        {"Enter", 0x1C0D},
        {"Esc", 0x011B},
        {"Backspace", 0x0E08},
        {"Tab", 0x0F09},
        {"Shift+Tab", 0x0F00},
        {"Space", 0x3920},
        {"Left", 0x4B00},
        {"Ctrl+Left", 0x7300},
        {"KP4", 0x4B34},
        {"Shift+KP4", 0x4B00},
        {"Ctrl+C", 0x2E03},
        {"Ctrl+Z", 0x2C1A},
        {"Alt+X", 0x2D00},
        {"Alt+1", 0x7800},
        {"Alt+0", 0x8100},
        {"Shift+a", 0x1E41},
        // The shifted arrows are the keypad's shifted keys: its digits.
        {"Shift+Left", 0x4B34},
    };
    for (const auto& [name, code] : cases) {
        const auto key = host::named_key(name);
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(*key, code) << name;
    }
}

// F1 to F10 have scan codes 3Bh to 44h, with Shift 54h to 5Dh, with Ctrl 5Eh to 67h and with
// Alt 68h to 71h, and no character code.
TEST(KeyNamesTest, FunctionKeysFollowTheBiosScanCodes) {
    const std::pair<const char*, int> modifiers[] = {
        {"", 0x3B}, {"Shift+", 0x54}, {"Ctrl+", 0x5E}, {"Alt+", 0x68}};
    for (const auto& [modifier, first_scan] : modifiers) {
        for (int n = 1; n <= 10; ++n) {
            const std::string name = modifier + ("F" + std::to_string(n));
            const auto key = host::named_key(name);
            ASSERT_TRUE(key.has_value()) << name;
            EXPECT_EQ(*key, (first_scan + n - 1) << 8) << name;
        }
    }
}

// Each keypad digit shares its scan code with the key printed beside it on the keypad, and
// Shift swaps the two: with Shift the digit gives that key, and the key gives the digit (so
// that a laptop's arrows make the selection's large moves).
TEST(KeyNamesTest, KeypadDigitsAndTheirGreyKeysSwapWithShift) {
    const std::pair<char, const char*> pairs[] = {
        {'0', "Ins"},   {'1', "End"},  {'2', "Down"}, {'3', "PgDn"}, {'4', "Left"},
        {'6', "Right"}, {'7', "Home"}, {'8', "Up"},   {'9', "PgUp"},
    };
    for (const auto& [digit, grey] : pairs) {
        SCOPED_TRACE(grey);
        const std::string keypad = std::string("KP") + digit;
        const auto digit_key = host::named_key(keypad);
        const auto grey_key = host::named_key(grey);
        ASSERT_TRUE(digit_key && grey_key);
        EXPECT_EQ(*digit_key & 0xFF, digit);
        EXPECT_EQ(*grey_key & 0xFF, 0);
        EXPECT_EQ(*digit_key >> 8, *grey_key >> 8);
        EXPECT_EQ(host::named_key("Shift+" + keypad), grey_key);
        EXPECT_EQ(host::named_key(std::string("Shift+") + grey), digit_key);
    }
    EXPECT_EQ(host::named_key("KP5"), uint16_t{0x4C35});
}

TEST(KeyNamesTest, NamesAreReadInAnyLetterCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"f1", "F1"},         {"ENTER", "Enter"}, {"kp4", "KP4"}, {"sHiFt+lEfT", "Shift+Left"},
        {"ctrl+c", "Ctrl+C"}, {"ALT+x", "Alt+X"},
    };
    for (const auto& [spelled, name] : cases) {
        const auto key = host::named_key(spelled);
        ASSERT_TRUE(key.has_value()) << spelled;
        EXPECT_EQ(key, host::named_key(name)) << spelled;
    }
}

TEST(KeyNamesTest, WordsThatNameNoKeyGiveNothing) {
    for (const char* name : {"", "F0", "F13", "KP10", "Enterr", "Ctrl+", "Shift+", "Hyper+F1",
                             "Ctrl+KP4", "Ctrl+1", "Ctrl+Alt+X", "a", "+"}) {
        EXPECT_FALSE(host::named_key(name).has_value()) << name;
    }
}

TEST(KeyNamesTest, TypedCharactersCarryTheirScanCodes) {
    const std::pair<uint8_t, uint16_t> cases[] =
        {
            {'a', 0x1E61}, {'A', 0x1E41},  {'q', 0x1071},  {'4', 0x0534},
            {'0', 0x0B30}, {'.', 0x342E},  {' ', 0x3920},  {'~', 0x297E},
            {'"', 0x2822}, {'\\', 0x2B5C}, {0x82, 0x0082}, // typed with Alt and the keypad: no scan
                                                           // code
        };
    for (const auto& [character, code] : cases) {
        const auto key = host::typed_key(character);
        ASSERT_TRUE(key.has_value()) << int{character};
        EXPECT_EQ(*key, code) << int{character};
    }
    EXPECT_FALSE(host::typed_key(0x01).has_value());
    EXPECT_FALSE(host::typed_key(0x7F).has_value());
}

// The word a record writes for a key, read as a key script, is that key again: for every named
// key with every modifier, and every typed character.
TEST(KeyNamesTest, KeyWordGivesBackEveryKey) {
    std::vector<std::string> names;
    for (int n = 1; n <= 12; ++n) {
        names.push_back("F" + std::to_string(n));
    }
    for (const char* name : {"Enter", "Esc", "Backspace", "Tab", "Space", "Up", "Down", "Left",
                             "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del"}) {
        names.emplace_back(name);
    }
    for (char c = '0'; c <= '9'; ++c) {
        names.push_back(std::string("KP") + c);
        names.emplace_back(1, c);
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        names.emplace_back(1, c);
    }
    std::vector<uint16_t> keys;
    for (const auto& name : names) {
        for (const char* modifier : {"", "Shift+", "Ctrl+", "Alt+"}) {
            if (const auto key = host::named_key(modifier + name)) {
                keys.push_back(*key);
            }
        }
    }
    for (uint8_t c = 0x20; c < 0x7F; ++c) {
        keys.push_back(*host::typed_key(c));
    }
    ASSERT_GT(keys.size(), 250u);
    for (const uint16_t key : keys) {
        const std::string word = host::record_word(key);
        ASSERT_FALSE(word.empty()) << std::hex << key;
        EXPECT_EQ(word, host::key_word(key));
        const auto parsed = host::parse_key_script(word);
        ASSERT_TRUE(parsed) << word << ": " << parsed.error();
        ASSERT_EQ(parsed.value().size(), 1u) << word;
        EXPECT_EQ(parsed.value()[0].kind, host::ScriptWord::Kind::key) << word;
        EXPECT_EQ(parsed.value()[0].key, key) << word << " for " << std::hex << key;
    }
}

} // namespace
