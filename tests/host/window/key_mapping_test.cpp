// The window's keys: SDL key presses and text input to the BIOS's scan and character codes,
// and every code the window gives is one the key script can write again.
#include "host/window/key_mapping.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/key_script.h"
#include "host/window/window_record.h"
#include "pc/cp437.h"

namespace {

using host::KeyRoute;
using host::map_key_press;

struct PressCase {
    const char* what;
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    uint16_t modifiers;
    KeyRoute route;
    uint16_t code; // for KeyRoute::bios_code
};

constexpr uint16_t NONE = KMOD_NONE;
constexpr uint16_t SHIFT = KMOD_LSHIFT;
constexpr uint16_t CTRL = KMOD_LCTRL;
constexpr uint16_t ALT = KMOD_LALT;
constexpr uint16_t ALTGR = KMOD_RALT;
constexpr uint16_t NUM = KMOD_NUM;
constexpr auto CODE = KeyRoute::bios_code;
constexpr auto TEXT = KeyRoute::text;
constexpr auto NOTHING = KeyRoute::none;

// Codes as the BIOS of a PC with a US keyboard gives them through INT 16h function 00h.
const PressCase PRESS_CASES[] = {
    {"F1", SDLK_F1, SDL_SCANCODE_F1, NONE, CODE, 0x3B00},
    {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, SHIFT, CODE, 0x5400},
    {"Ctrl+F1", SDLK_F1, SDL_SCANCODE_F1, CTRL, CODE, 0x5E00},
    {"Alt+F1", SDLK_F1, SDL_SCANCODE_F1, ALT, CODE, 0x6800},
    {"right Alt+F1 (types nothing, so Alt)", SDLK_F1, SDL_SCANCODE_F1, ALTGR, CODE, 0x6800},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, NONE, CODE, 0x4400},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, NONE, CODE, 0x8600},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, NONE, CODE, 0x4800},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, NONE, CODE, 0x5000},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, NONE, CODE, 0x4B00},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, NONE, CODE, 0x4D00},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, NONE, CODE, 0x4700},
    {"End", SDLK_END, SDL_SCANCODE_END, NONE, CODE, 0x4F00},
    {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, NONE, CODE, 0x4900},
    {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, NONE, CODE, 0x5100},
    {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, NONE, CODE, 0x5200},
    {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, NONE, CODE, 0x5300},
    {"Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, CTRL, CODE, 0x7300},
    // Laptops: Shift with the grey keys gives the digits of the keypad's shifted keys.
    {"Shift+Up", SDLK_UP, SDL_SCANCODE_UP, SHIFT, CODE, 0x4838},
    {"Shift+Down", SDLK_DOWN, SDL_SCANCODE_DOWN, SHIFT, CODE, 0x5032},
    {"Shift+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, SHIFT, CODE, 0x4B34},
    {"Shift+Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, SHIFT, CODE, 0x4D36},
    {"Shift+Home", SDLK_HOME, SDL_SCANCODE_HOME, SHIFT, CODE, 0x4737},
    {"Shift+PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, SHIFT, CODE, 0x4939},
    {"Shift+End", SDLK_END, SDL_SCANCODE_END, SHIFT, CODE, 0x4F31},
    {"Shift+PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, SHIFT, CODE, 0x5133},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, NONE, CODE, 0x1C0D},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, NONE, CODE, 0x1C0D},
    {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, NONE, CODE, 0x011B},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, NONE, CODE, 0x0E08},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, NONE, CODE, 0x0F09},
    {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, SHIFT, CODE, 0x0F00},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, NONE, CODE, 0x3920},
    {"Ctrl+C", SDLK_c, SDL_SCANCODE_C, CTRL, CODE, 0x2E03},
    {"Ctrl+Shift+C", SDLK_c, SDL_SCANCODE_C, CTRL | SHIFT, CODE, 0x2E03},
    {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, CTRL, CODE, 0x1E01},
    {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, CTRL, CODE, 0x2C1A},
    {"Ctrl+C on a Cyrillic layout (by the key's place)", 0x0441, SDL_SCANCODE_C, CTRL, CODE,
     0x2E03},
    {"Alt+X", SDLK_x, SDL_SCANCODE_X, ALT, CODE, 0x2D00},
    // Where the desktop keeps the function keys: Alt with the top row's digits.
    {"Alt+1", SDLK_1, SDL_SCANCODE_1, ALT, CODE, 0x3B00},
    {"Alt+5", SDLK_5, SDL_SCANCODE_5, ALT, CODE, 0x3F00},
    {"Alt+9", SDLK_9, SDL_SCANCODE_9, ALT, CODE, 0x4300},
    {"Alt+0", SDLK_0, SDL_SCANCODE_0, ALT, CODE, 0x4400},
    {"Alt+1 on a layout whose 1 needs Shift", SDLK_AMPERSAND, SDL_SCANCODE_1, ALT, CODE, 0x3B00},
    // The keypad: Num Lock gives the digits, and Shift turns it round.
    {"KP4 with Num Lock", SDLK_KP_4, SDL_SCANCODE_KP_4, NUM, CODE, 0x4B34},
    {"KP8 with Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, NUM, CODE, 0x4838},
    {"KP0 with Num Lock", SDLK_KP_0, SDL_SCANCODE_KP_0, NUM, CODE, 0x5230},
    {"KP5 with Num Lock", SDLK_KP_5, SDL_SCANCODE_KP_5, NUM, CODE, 0x4C35},
    {"KP4", SDLK_KP_4, SDL_SCANCODE_KP_4, NONE, CODE, 0x4B00},
    {"KP7", SDLK_KP_7, SDL_SCANCODE_KP_7, NONE, CODE, 0x4700},
    {"KP. (Del)", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, NONE, CODE, 0x5300},
    {"Shift+KP4", SDLK_KP_4, SDL_SCANCODE_KP_4, SHIFT, CODE, 0x4B34},
    {"Shift+KP4 with Num Lock", SDLK_KP_4, SDL_SCANCODE_KP_4, SHIFT | NUM, CODE, 0x4B00},
    {"Ctrl+KP4", SDLK_KP_4, SDL_SCANCODE_KP_4, CTRL, CODE, 0x7300},
    // Printable keys type through the text input, which knows the layout.
    {"a", SDLK_a, SDL_SCANCODE_A, NONE, TEXT, 0},
    {"Shift+a", SDLK_a, SDL_SCANCODE_A, SHIFT, TEXT, 0},
    {"4", SDLK_4, SDL_SCANCODE_4, NONE, TEXT, 0},
    {"AltGr+q (@ on some layouts)", SDLK_q, SDL_SCANCODE_Q, ALTGR, TEXT, 0},
    {"keypad +", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, NONE, TEXT, 0},
    {"KP. with Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, NUM, TEXT, 0},
    // Nothing for the program.
    {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, SHIFT, NOTHING, 0},
    {"Num Lock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, NONE, NOTHING, 0},
    {"Ctrl+1", SDLK_1, SDL_SCANCODE_1, CTRL, NOTHING, 0},
    {"Ctrl+-", SDLK_MINUS, SDL_SCANCODE_MINUS, CTRL, NOTHING, 0},
    {"Ctrl+KP4 with Num Lock", SDLK_KP_4, SDL_SCANCODE_KP_4, CTRL | NUM, NOTHING, 0},
    {"Alt+keypad +", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, ALT, NOTHING, 0},
    {"an unknown key", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, NONE, NOTHING, 0},
};

std::string hex(uint16_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", code);
    return text;
}

TEST(KeyMapping, KeyPressesGiveTheBiosCodes) {
    for (const auto& c : PRESS_CASES) {
        const auto mapped = map_key_press(c.keycode, c.scancode, c.modifiers);
        EXPECT_EQ(static_cast<int>(mapped.route), static_cast<int>(c.route)) << c.what;
        if (c.route == CODE) {
            EXPECT_EQ(hex(mapped.code), hex(c.code)) << c.what;
        }
    }
}

// The key script reads the recorded word of a code back to that code, and nothing else.
void expect_replays(uint16_t code, const std::string& what) {
    const std::string word = host::record_word(code);
    ASSERT_FALSE(word.empty()) << what << ": no script word for " << hex(code);
    const auto words = host::parse_key_script(word);
    ASSERT_TRUE(words.ok()) << what << ": " << words.error();
    ASSERT_EQ(words.value().size(), 1u) << what << ": '" << word << "'";
    EXPECT_EQ(hex(words.value()[0].key), hex(code)) << what << ": '" << word << "'";
}

// The key code a US layout puts on a key (what SDL reports for it): its character, or the
// key's scan code marked as such.
SDL_Keycode us_keycode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return SDLK_a + (scancode - SDL_SCANCODE_A);
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return SDLK_1 + (scancode - SDL_SCANCODE_1);
    }
    const std::pair<SDL_Scancode, SDL_Keycode> characters[] = {
        {SDL_SCANCODE_0, SDLK_0},
        {SDL_SCANCODE_RETURN, SDLK_RETURN},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE},
        {SDL_SCANCODE_TAB, SDLK_TAB},
        {SDL_SCANCODE_SPACE, SDLK_SPACE},
        {SDL_SCANCODE_MINUS, SDLK_MINUS},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS},
        {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET},
        {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET},
        {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH},
        {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON},
        {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE},
        {SDL_SCANCODE_COMMA, SDLK_COMMA},
        {SDL_SCANCODE_PERIOD, SDLK_PERIOD},
        {SDL_SCANCODE_SLASH, SDLK_SLASH},
        {SDL_SCANCODE_DELETE, SDLK_DELETE},
    };
    for (const auto& [key, code] : characters) {
        if (key == scancode) {
            return code;
        }
    }
    return SDL_SCANCODE_TO_KEYCODE(scancode);
}

// Every combination of the keys and modifiers the window can see: whatever code it gives,
// a recorded session can give it again.
TEST(KeyMapping, EveryCodeTheWindowGivesHasAScriptWord) {
    int mapped_codes = 0;
    for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_RGUI; ++s) {
        const auto scancode = static_cast<SDL_Scancode>(s);
        for (uint16_t modifiers : {NONE, SHIFT, CTRL, ALT, ALTGR, NUM, uint16_t(SHIFT | NUM),
                                   uint16_t(CTRL | NUM), uint16_t(CTRL | SHIFT)}) {
            const auto mapped = map_key_press(us_keycode(scancode), scancode, modifiers);
            if (mapped.route == CODE) {
                ++mapped_codes;
                expect_replays(mapped.code,
                               "scancode " + std::to_string(s) + " modifiers " + hex(modifiers));
            }
        }
    }
    EXPECT_GT(mapped_codes, 300);
}

struct TextCase {
    const char* utf8;
    std::vector<uint16_t> codes;
};

TEST(KeyMapping, TextInputTypesCodePage437) {
    const TextCase cases[] = {
        {"a", {0x1E61}},
        {"A", {0x1E41}},
        {"4", {0x0534}},
        {"\\", {0x2B5C}}, // AltGr on many layouts: the path separator must arrive
        {"@", {0x0340}},
        {" ", {0x3920}},
        {"ab", {0x1E61, 0x3062}},
        {"\xC3\xA9", {0x0082}}, // é, code page 437 byte 82h, no scan code
        {"\xE2\x82\xAC", {}},   // €, which code page 437 lacks
        {"\t", {}},
        {"\xC3", {}},        // a sequence cut short
        {"\xC3z", {0x2C7A}}, // a broken lead byte spoils nothing after it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::map_text_input(c.utf8), c.codes) << c.utf8;
    }
}

TEST(KeyMapping, EveryTypedCharacterHasAScriptWord) {
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F) {
            continue;
        }
        for (uint16_t code : host::map_text_input(pc::cp437_to_utf8(static_cast<uint8_t>(byte)))) {
            expect_replays(code, "character " + hex(static_cast<uint16_t>(byte)));
        }
    }
}

} // namespace
