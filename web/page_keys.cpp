// Browser key events to BIOS keys, through the key script's names so both give the same codes.
#include "web/page_keys.h"

#include <array>
#include <optional>
#include <string>

#include "host/key_names.h"
#include "host/key_press.h"
#include "pc/cp437.h"

namespace web {

namespace {

struct NamedPageKey {
    std::string_view code; // KeyboardEvent.code
    const char* name;      // the key script's name
};

constexpr std::array<NamedPageKey, 28> NAMED_PAGE_KEYS = {{
    {"F1", "f1"},          {"F2", "f2"},
    {"F3", "f3"},          {"F4", "f4"},
    {"F5", "f5"},          {"F6", "f6"},
    {"F7", "f7"},          {"F8", "f8"},
    {"F9", "f9"},          {"F10", "f10"},
    {"F11", "f11"},        {"F12", "f12"},
    {"ArrowUp", "up"},     {"ArrowDown", "down"},
    {"ArrowLeft", "left"}, {"ArrowRight", "right"},
    {"Home", "home"},      {"End", "end"},
    {"PageUp", "pgup"},    {"PageDown", "pgdn"},
    {"Insert", "ins"},     {"Delete", "del"},
    {"Enter", "enter"},    {"NumpadEnter", "enter"},
    {"Escape", "esc"},     {"Backspace", "backspace"},
    {"Tab", "tab"},        {"Space", "space"},
}};

// The keypad's number block, by place (host::keypad_press).
constexpr std::array<std::string_view, 11> KEYPAD_PLACES = {
    "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4",      "Numpad5",
    "Numpad6", "Numpad7", "Numpad8", "Numpad9", "NumpadDecimal"};

// The keypad's operator keys type their characters (as the main keys' do in a key script).
constexpr std::array<std::string_view, 4> KEYPAD_TEXT_KEYS = {"NumpadDivide", "NumpadMultiply",
                                                              "NumpadSubtract", "NumpadAdd"};

// The modifier that counts, as the BIOS ranks them: Alt, then Ctrl, then Shift. On a key that
// types, AltGr (which browsers may report as Ctrl and Alt together) leaves the text alone.
host::KeyModifier held_modifier(unsigned modifiers, host::KeyTyping typing) {
    const bool alt_graph =
        typing == host::KeyTyping::types_text && (modifiers & MOD_ALT_GRAPH) != 0;
    if ((modifiers & MOD_ALT) != 0 && !alt_graph) {
        return host::KeyModifier::alt;
    }
    if ((modifiers & MOD_CTRL) != 0 && !alt_graph) {
        return host::KeyModifier::ctrl;
    }
    return (modifiers & MOD_SHIFT) != 0 ? host::KeyModifier::shift : host::KeyModifier::none;
}

// The key that types `c`; 0 for control characters and characters code page 437 lacks.
uint16_t typed(char32_t c) {
    if (c < 0x20 || c == 0x7F) {
        return 0;
    }
    const auto byte = pc::unicode_to_cp437(c);
    return byte ? host::typed_key(*byte).value_or(0) : 0;
}

// The page's code of a press: the BIOS key, the character the key types, or nothing.
uint16_t code_of(const host::MappedKey& key, char32_t character) {
    switch (key.route) {
    case host::KeyRoute::bios_code:
        return key.code;
    case host::KeyRoute::text:
        return typed(character);
    case host::KeyRoute::none:
        break;
    }
    return 0;
}

std::optional<host::MappedKey> keypad_key(std::string_view code, unsigned modifiers) {
    for (std::string_view text_key : KEYPAD_TEXT_KEYS) {
        if (code == text_key) {
            return host::keypad_operator_press(
                held_modifier(modifiers, host::KeyTyping::types_text));
        }
    }
    for (size_t place = 0; place < KEYPAD_PLACES.size(); ++place) {
        if (code == KEYPAD_PLACES[place]) {
            return host::keypad_press(static_cast<int>(place), (modifiers & MOD_NUM_LOCK) != 0,
                                      (modifiers & MOD_SHIFT) != 0,
                                      held_modifier(modifiers, host::KeyTyping::types_nothing));
        }
    }
    return std::nullopt;
}

// The letter of a key for Ctrl and Alt: the layout's letter, or the US letter of the key's
// place ("KeyA" ... "KeyZ") when the layout's is not a Latin one.
std::optional<char> letter_of(std::string_view code, char32_t character) {
    if (character >= 'a' && character <= 'z') {
        return static_cast<char>(character);
    }
    if (character >= 'A' && character <= 'Z') {
        return static_cast<char>(character - 'A' + 'a');
    }
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<char>(code[3] - 'A' + 'a');
    }
    return std::nullopt;
}

// The digit of the top row by the key's place ("Digit0" ... "Digit9"), so that layouts whose
// digits need Shift still have them.
std::optional<char> top_row_digit(std::string_view code) {
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        return code[5];
    }
    return std::nullopt;
}

} // namespace

uint16_t map_page_key(std::string_view code, char32_t character, unsigned modifiers) {
    for (const auto& key : NAMED_PAGE_KEYS) {
        if (code == key.code) {
            return code_of(host::named_press(
                               held_modifier(modifiers, host::KeyTyping::types_nothing), key.name),
                           character);
        }
    }
    if (const auto keypad = keypad_key(code, modifiers)) {
        return code_of(*keypad, character);
    }
    if (character >= 0x20) {
        return code_of(host::typing_press(held_modifier(modifiers, host::KeyTyping::types_text),
                                          top_row_digit(code), letter_of(code, character)),
                       character);
    }
    return 0;
}

} // namespace web
