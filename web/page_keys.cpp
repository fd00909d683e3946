// Browser key events to BIOS keys, through the key script's names so both give the same codes.
#include "web/page_keys.h"

#include <array>
#include <optional>
#include <string>

#include "host/key_names.h"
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

// A keypad key: its name with Num Lock (nullptr: its character is typed) and without.
struct KeypadKey {
    std::string_view code;
    const char* digit_name;
    const char* move_name;
};

constexpr std::array<KeypadKey, 11> KEYPAD_KEYS = {{
    {"Numpad0", "kp0", "ins"},
    {"Numpad1", "kp1", "end"},
    {"Numpad2", "kp2", "down"},
    {"Numpad3", "kp3", "pgdn"},
    {"Numpad4", "kp4", "left"},
    {"Numpad5", "kp5", "shift+kp5"},
    {"Numpad6", "kp6", "right"},
    {"Numpad7", "kp7", "home"},
    {"Numpad8", "kp8", "up"},
    {"Numpad9", "kp9", "pgup"},
    {"NumpadDecimal", nullptr, "del"},
}};

// The keypad's operator keys type their characters (as the main keys' do in a key script).
constexpr std::array<std::string_view, 4> KEYPAD_TEXT_KEYS = {"NumpadDivide", "NumpadMultiply",
                                                              "NumpadSubtract", "NumpadAdd"};

enum class Modifier { none, shift, ctrl, alt };

// The modifier that counts, as the BIOS ranks them: Alt, then Ctrl, then Shift. On a key that
// types, AltGr (which browsers may report as Ctrl and Alt together) leaves the text alone.
Modifier held_modifier(unsigned modifiers, bool printable) {
    const bool alt_graph = printable && (modifiers & MOD_ALT_GRAPH) != 0;
    if ((modifiers & MOD_ALT) != 0 && !alt_graph) {
        return Modifier::alt;
    }
    if ((modifiers & MOD_CTRL) != 0 && !alt_graph) {
        return Modifier::ctrl;
    }
    return (modifiers & MOD_SHIFT) != 0 ? Modifier::shift : Modifier::none;
}

constexpr std::array<const char*, 4> MODIFIER_PREFIXES = {"", "shift+", "ctrl+", "alt+"};

// The key the script's name gives with the modifier; 0 when the PC has no such code.
uint16_t by_name(Modifier modifier, const std::string& name) {
    return host::named_key(MODIFIER_PREFIXES[static_cast<int>(modifier)] + name).value_or(0);
}

// The key that types `c`; 0 for control characters and characters code page 437 lacks.
uint16_t typed(char32_t c) {
    if (c < 0x20 || c == 0x7F) {
        return 0;
    }
    const auto byte = pc::unicode_to_cp437(c);
    return byte ? host::typed_key(*byte).value_or(0) : 0;
}

std::optional<uint16_t> keypad_key(std::string_view code, char32_t character, unsigned modifiers) {
    for (std::string_view text_key : KEYPAD_TEXT_KEYS) {
        if (code == text_key) {
            return held_modifier(modifiers, true) <= Modifier::shift ? typed(character) : 0;
        }
    }
    for (const auto& key : KEYPAD_KEYS) {
        if (code != key.code) {
            continue;
        }
        // Shift turns Num Lock round for the keypad, so it is used up here; Ctrl and Alt stay.
        const bool digits = ((modifiers & MOD_NUM_LOCK) != 0) != ((modifiers & MOD_SHIFT) != 0);
        Modifier modifier = held_modifier(modifiers, false);
        modifier = modifier == Modifier::shift ? Modifier::none : modifier;
        if (digits && key.digit_name == nullptr) {
            return modifier == Modifier::none ? typed(character) : 0;
        }
        return by_name(modifier, digits ? key.digit_name : key.move_name);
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

// A key that types: its character, unless Ctrl or Alt make it a key of its own.
uint16_t printable_key(std::string_view code, char32_t character, unsigned modifiers) {
    const Modifier modifier = held_modifier(modifiers, true);
    if (modifier == Modifier::none || modifier == Modifier::shift) {
        return typed(character);
    }
    if (const auto digit = top_row_digit(code)) {
        if (modifier == Modifier::alt) {
            return by_name(Modifier::none, "f" + std::to_string(*digit == '0' ? 10 : *digit - '0'));
        }
        return 0; // Ctrl with a digit: no code in the BIOS's table
    }
    if (const auto letter = letter_of(code, character)) {
        return by_name(modifier, std::string(1, *letter));
    }
    return 0;
}

} // namespace

uint16_t map_page_key(std::string_view code, char32_t character, unsigned modifiers) {
    for (const auto& key : NAMED_PAGE_KEYS) {
        if (code == key.code) {
            return by_name(held_modifier(modifiers, false), key.name);
        }
    }
    if (const auto keypad = keypad_key(code, character, modifiers)) {
        return *keypad;
    }
    if (character >= 0x20) {
        return printable_key(code, character, modifiers);
    }
    return 0;
}

} // namespace web
