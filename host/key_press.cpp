// The rules of a key press, in the key script's names.
#include "host/key_press.h"

#include <array>
#include <string>

#include "host/key_names.h"

namespace host {

namespace {

// Turns a key and the modifier that counts into a route and, where there is one, a BIOS code. The
// keypad and typing rules pick a key script name and pass it to named_press, which looks it up
// through named_key; keys that type return as text without a lookup. Nothing is kept between
// calls.
constexpr std::array<const char*, 4> MODIFIER_PREFIXES = {"", "shift+", "ctrl+", "alt+"};

// A keypad key: its name with Num Lock (nullptr: its character is typed) and without.
struct KeypadNames {
    const char* digit_name;
    const char* move_name;
};

constexpr std::array<KeypadNames, 11> KEYPAD_NAMES = {{
    {"kp0", "ins"},
    {"kp1", "end"},
    {"kp2", "down"},
    {"kp3", "pgdn"},
    {"kp4", "left"},
    {"kp5", "shift+kp5"},
    {"kp6", "right"},
    {"kp7", "home"},
    {"kp8", "up"},
    {"kp9", "pgup"},
    {nullptr, "del"},
}};

} // namespace

MappedKey named_press(KeyModifier modifier, std::string_view name) {
    // The modifier's value indexes the prefixes, so both must keep the same order.
    const auto code = named_key(MODIFIER_PREFIXES[static_cast<int>(modifier)] + std::string(name));
    return code ? MappedKey{KeyRoute::bios_code, *code} : MappedKey{};
}

MappedKey keypad_press(int place, bool num_lock, bool shift, KeyModifier modifier) {
    if (place < 0 || place > KEYPAD_POINT) {
        return {};
    }
    const KeypadNames& key = KEYPAD_NAMES[static_cast<size_t>(place)];
    // Num Lock on with Shift held gives movement: place 7 becomes "home", not "kp7".
    const bool digits = num_lock != shift;
    if (modifier == KeyModifier::shift) {
        modifier = KeyModifier::none;
    }
    // Must come before named_press, which cannot build a string from nullptr.
    if (digits && key.digit_name == nullptr) {
        return modifier == KeyModifier::none ? MappedKey{KeyRoute::text, 0} : MappedKey{};
    }
    return named_press(modifier, digits ? key.digit_name : key.move_name);
}

MappedKey keypad_operator_press(KeyModifier modifier) {
    // Relies on none and shift preceding ctrl and alt in the enum.
    return modifier <= KeyModifier::shift ? MappedKey{KeyRoute::text, 0} : MappedKey{};
}

MappedKey typing_press(KeyModifier modifier, std::optional<char> top_row_digit,
                       std::optional<char> letter) {
    if (modifier == KeyModifier::none || modifier == KeyModifier::shift) {
        return {KeyRoute::text, 0};
    }
    if (top_row_digit) {
        if (modifier == KeyModifier::alt) {
            // '3' gives "f3", '0' gives "f10".
            const int number = *top_row_digit == '0' ? 10 : *top_row_digit - '0';
            return named_press(KeyModifier::none, "f" + std::to_string(number));
        }
        return {}; // Ctrl with a digit: no code in the BIOS's table
    }
    if (letter) {
        return named_press(modifier, std::string(1, *letter));
    }
    return {};
}

} // namespace host
