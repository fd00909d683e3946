// What a key pressed on today's keyboard gives the PC, decided once for every front end (the
// window, the web page): each front end finds which key it was and which modifier counts, and
// these rules turn that into the key script's names, so all of them give the same BIOS codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// Where a key press goes.
enum class KeyRoute {
    bios_code, // `code` is the key for the program
    text,      // a key that types: its character is the key (the front end knows it)
    none,      // nothing for the program: a modifier alone, or a combination without a code
};

struct MappedKey {
    KeyRoute route = KeyRoute::none;
    uint16_t code = 0; // scan code * 256 + character code, for KeyRoute::bios_code
};

// The modifier that counts, as the BIOS ranks them: Alt, then Ctrl, then Shift.
enum class KeyModifier { none, shift, ctrl, alt };

// Whether a key types a character: on one that does, a host's AltGr is not the PC's Alt.
enum class KeyTyping : uint8_t { types_nothing, types_text };

// The key the script's name gives with the modifier held; none when the PC has no such code.
MappedKey named_press(KeyModifier modifier, std::string_view name);

// The keypad's number keys and its decimal point, by place: 0 ... 9, then 10 for the point.
constexpr int KEYPAD_POINT = 10;

// A key of the keypad's number block at `place`, with Num Lock on or off and Shift held or
// not, and the modifier that counts besides: Shift turns Num Lock round (and is used up), the
// digits are the keypad's own keys, the point types its character.
MappedKey keypad_press(int place, bool num_lock, bool shift, KeyModifier modifier);

// One of the keypad's operator keys (/ * - +): it types its character, unless Ctrl or Alt is
// held, which gives nothing.
MappedKey keypad_operator_press(KeyModifier modifier);

// A key that types: its character, unless Ctrl or Alt make it a key of its own. `top_row_digit`
// is the digit of the top row by the key's place, whatever the layout puts there ('0' ... '9'),
// `letter` the Latin letter the key stands for ('a' ... 'z'). Beyond the PC's own keys, Alt with
// 1 ... 9, 0 gives F1 ... F10, for keyboards that keep the function keys.
MappedKey typing_press(KeyModifier modifier, std::optional<char> top_row_digit,
                       std::optional<char> letter);

} // namespace host
