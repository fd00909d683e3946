// The rules every front end's key presses go through, checked against the BIOS's codes (scan
// code * 256 + character): the modifier that counts, Num Lock and Shift on the keypad, the keys
// that type their character, and the combinations the PC has no code for.
#include "host/key_press.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::KeyModifier;
using host::KeyRoute;
using host::MappedKey;

constexpr MappedKey code(uint16_t bios) {
    return {KeyRoute::bios_code, bios};
}
// Neither of these carries a code, and expect_presses compares the code too, so a press that types
// or does nothing must leave it 0.
constexpr MappedKey TYPES{KeyRoute::text, 0};
constexpr MappedKey NOTHING{KeyRoute::none, 0};

// The press is already worked out when the table is built; the label is what tells a failing row
// from the others.
struct Press {
    std::string label;
    MappedKey got;
    MappedKey expected;
};

// EXPECT and not ASSERT, so one wrong row does not hide those after it.
void expect_presses(const std::vector<Press>& presses) {
    for (const Press& p : presses) {
        EXPECT_EQ(p.got.route, p.expected.route) << p.label;
        EXPECT_EQ(p.got.code, p.expected.code) << p.label << ": " << std::hex << p.got.code;
    }
}

// The modifier changes the scan code of F1 (3Bh, 54h, 5Eh, 68h) and leaves the character 0.
TEST(KeyPress, ANamedKeyTakesTheModifierThatCounts) {
    expect_presses({
        {"Enter", host::named_press(KeyModifier::none, "Enter"), code(0x1C0D)},
        {"F1", host::named_press(KeyModifier::none, "F1"), code(0x3B00)},
        {"Shift+F1", host::named_press(KeyModifier::shift, "F1"), code(0x5400)},
        {"Ctrl+F1", host::named_press(KeyModifier::ctrl, "F1"), code(0x5E00)},
        {"Alt+F1", host::named_press(KeyModifier::alt, "F1"), code(0x6800)},
        {"a name the PC has no key for", host::named_press(KeyModifier::none, "F13"), NOTHING},
    });
}

// Shift turns Num Lock round and is used up; Ctrl still counts.
TEST(KeyPress, TheKeypadGivesItsDigitOrItsMoveByNumLockAndShift) {
    // The arguments are the place on the keypad, Num Lock, whether Shift is held, and the
    // modifier. 7 keeps scan code 47h either way, and only the digit adds the character 37h. Shift
    // with Num Lock off makes the digit; were Shift then applied again as a modifier, it would
    // swap back to the move, as the name Shift+KP4 gives 4B00h. Places outside the keypad, such as
    // 11 and -1, give no key.
    expect_presses({
        {"7, Num Lock on", host::keypad_press(7, true, false, KeyModifier::none), code(0x4737)},
        {"7, Num Lock off", host::keypad_press(7, false, false, KeyModifier::none), code(0x4700)},
        {"Shift+7, Num Lock on", host::keypad_press(7, true, true, KeyModifier::shift),
         code(0x4700)},
        {"Shift+7, Num Lock off", host::keypad_press(7, false, true, KeyModifier::shift),
         code(0x4737)},
        {"Ctrl+4, Num Lock off", host::keypad_press(4, false, false, KeyModifier::ctrl),
         code(0x7300)},
        {"point, Num Lock off",
         host::keypad_press(host::KEYPAD_POINT, false, false, KeyModifier::none), code(0x5300)},
        {"point, Num Lock on",
         host::keypad_press(host::KEYPAD_POINT, true, false, KeyModifier::none), TYPES},
        {"Ctrl+point, Num Lock on",
         host::keypad_press(host::KEYPAD_POINT, true, false, KeyModifier::ctrl), NOTHING},
        {"a place past the point", host::keypad_press(11, true, false, KeyModifier::none), NOTHING},
        {"a place before 0", host::keypad_press(-1, true, false, KeyModifier::none), NOTHING},
    });
}

TEST(KeyPress, KeysThatTypeGiveTheirCharacterUnlessCtrlOrAltMakeThemKeys) {
    // typing_press takes the digit and the letter apart, either of which may be absent. Ctrl+C
    // keeps the scan code of c, 2Eh, with character 3, and Alt+X has character 0. Alt+1 gives the
    // code of F1 and Alt+0 that of F10, unlike the key script's names, where Alt+1 is 7800h and
    // Alt+0 is 8100h; the two must not be merged.
    expect_presses({
        {"operator", host::keypad_operator_press(KeyModifier::none), TYPES},
        {"Shift+operator", host::keypad_operator_press(KeyModifier::shift), TYPES},
        {"Ctrl+operator", host::keypad_operator_press(KeyModifier::ctrl), NOTHING},
        {"Alt+operator", host::keypad_operator_press(KeyModifier::alt), NOTHING},
        {"1", host::typing_press(KeyModifier::none, '1', std::nullopt), TYPES},
        {"Shift+a", host::typing_press(KeyModifier::shift, std::nullopt, 'a'), TYPES},
        {"Ctrl+C", host::typing_press(KeyModifier::ctrl, std::nullopt, 'c'), code(0x2E03)},
        {"Alt+X", host::typing_press(KeyModifier::alt, std::nullopt, 'x'), code(0x2D00)},
        // Alt with the top row's digits stands in for the function keys.
        {"Alt+1", host::typing_press(KeyModifier::alt, '1', std::nullopt), code(0x3B00)},
        {"Alt+0", host::typing_press(KeyModifier::alt, '0', std::nullopt), code(0x4400)},
        {"Ctrl+1", host::typing_press(KeyModifier::ctrl, '1', std::nullopt), NOTHING},
        {"Ctrl with neither", host::typing_press(KeyModifier::ctrl, std::nullopt, std::nullopt),
         NOTHING},
    });
}

} // namespace
