// SDL keys to BIOS keys, through the key script's own names so both give the same codes.
#include "host/window/key_mapping.h"

#include <array>
#include <optional>
#include <string>

#include "host/key_names.h"
#include "pc/cp437.h"

namespace host {

namespace {

struct NamedSdlKey {
    SDL_Keycode keycode;
    const char* name; // the key script's name
};

constexpr std::array<NamedSdlKey, 29> NAMED_SDL_KEYS = {{
    {SDLK_F1, "f1"},         {SDLK_F2, "f2"},
    {SDLK_F3, "f3"},         {SDLK_F4, "f4"},
    {SDLK_F5, "f5"},         {SDLK_F6, "f6"},
    {SDLK_F7, "f7"},         {SDLK_F8, "f8"},
    {SDLK_F9, "f9"},         {SDLK_F10, "f10"},
    {SDLK_F11, "f11"},       {SDLK_F12, "f12"},
    {SDLK_UP, "up"},         {SDLK_DOWN, "down"},
    {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"},
    {SDLK_HOME, "home"},     {SDLK_END, "end"},
    {SDLK_PAGEUP, "pgup"},   {SDLK_PAGEDOWN, "pgdn"},
    {SDLK_INSERT, "ins"},    {SDLK_DELETE, "del"},
    {SDLK_RETURN, "enter"},  {SDLK_KP_ENTER, "enter"},
    {SDLK_ESCAPE, "esc"},    {SDLK_BACKSPACE, "backspace"},
    {SDLK_TAB, "tab"},       {SDLK_SPACE, "space"},
    {SDLK_RETURN2, "enter"},
}};

// A keypad key: its name with Num Lock (nullptr: the character comes as text) and without.
struct KeypadKey {
    SDL_Keycode keycode;
    const char* digit_name;
    const char* move_name;
};

constexpr std::array<KeypadKey, 11> KEYPAD_KEYS = {{
    {SDLK_KP_0, "kp0", "ins"},
    {SDLK_KP_1, "kp1", "end"},
    {SDLK_KP_2, "kp2", "down"},
    {SDLK_KP_3, "kp3", "pgdn"},
    {SDLK_KP_4, "kp4", "left"},
    {SDLK_KP_5, "kp5", "shift+kp5"},
    {SDLK_KP_6, "kp6", "right"},
    {SDLK_KP_7, "kp7", "home"},
    {SDLK_KP_8, "kp8", "up"},
    {SDLK_KP_9, "kp9", "pgup"},
    {SDLK_KP_PERIOD, nullptr, "del"},
}};

// The keypad's operator keys type their characters (as the main keys' do in a key script).
constexpr std::array<SDL_Keycode, 4> KEYPAD_TEXT_KEYS = {SDLK_KP_DIVIDE, SDLK_KP_MULTIPLY,
                                                         SDLK_KP_MINUS, SDLK_KP_PLUS};

enum class Modifier { none, shift, ctrl, alt };

// The modifier that counts, as the BIOS ranks them: Alt, then Ctrl, then Shift. Right Alt
// counts as Alt only on keys that type nothing, since on many layouts it is AltGr.
Modifier held_modifier(uint16_t modifiers, bool printable) {
    if ((modifiers & KMOD_LALT) != 0 || (!printable && (modifiers & KMOD_RALT) != 0)) {
        return Modifier::alt;
    }
    if ((modifiers & KMOD_CTRL) != 0) {
        return Modifier::ctrl;
    }
    return (modifiers & KMOD_SHIFT) != 0 ? Modifier::shift : Modifier::none;
}

constexpr std::array<const char*, 4> MODIFIER_PREFIXES = {"", "shift+", "ctrl+", "alt+"};

// The key the script's name gives with the modifier; none when the PC has no such code.
MappedKey by_name(Modifier modifier, const std::string& name) {
    const auto code = named_key(MODIFIER_PREFIXES[static_cast<int>(modifier)] + name);
    return code ? MappedKey{KeyRoute::bios_code, *code} : MappedKey{};
}

bool is_printable(SDL_Keycode keycode) {
    return (keycode & SDLK_SCANCODE_MASK) == 0 && keycode >= 0x20 && keycode != SDLK_DELETE;
}

std::optional<MappedKey> keypad_key(SDL_Keycode keycode, uint16_t modifiers) {
    for (SDL_Keycode text_key : KEYPAD_TEXT_KEYS) {
        if (keycode == text_key) {
            const bool plain = held_modifier(modifiers, true) <= Modifier::shift;
            return plain ? MappedKey{KeyRoute::text, 0} : MappedKey{};
        }
    }
    for (const auto& key : KEYPAD_KEYS) {
        if (keycode != key.keycode) {
            continue;
        }
        // Shift turns Num Lock round for the keypad, so it is used up here; Ctrl and Alt stay.
        const bool digits = ((modifiers & KMOD_NUM) != 0) != ((modifiers & KMOD_SHIFT) != 0);
        Modifier modifier = held_modifier(modifiers, false);
        modifier = modifier == Modifier::shift ? Modifier::none : modifier;
        if (digits && key.digit_name == nullptr) {
            return modifier == Modifier::none ? MappedKey{KeyRoute::text, 0} : MappedKey{};
        }
        return by_name(modifier, digits ? key.digit_name : key.move_name);
    }
    return std::nullopt;
}

// The letter of a key for Ctrl and Alt: the layout's letter, or the US letter of the key's
// place when the layout's is not a Latin one.
std::optional<char> letter_of(SDL_Keycode keycode, SDL_Scancode scancode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return static_cast<char>(keycode);
    }
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
    }
    return std::nullopt;
}

// The digit of the top row by the key's place (SDL_SCANCODE_1 ... SDL_SCANCODE_0), so that
// layouts whose digits need Shift still have them.
std::optional<char> top_row_digit(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
    }
    return scancode == SDL_SCANCODE_0 ? std::optional<char>('0') : std::nullopt;
}

// A printable key: its text, unless Ctrl or Alt make it a key of its own.
MappedKey printable_key(SDL_Keycode keycode, SDL_Scancode scancode, uint16_t modifiers) {
    const Modifier modifier = held_modifier(modifiers, true);
    if (modifier == Modifier::none || modifier == Modifier::shift) {
        return {KeyRoute::text, 0};
    }
    if (const auto digit = top_row_digit(scancode)) {
        if (modifier == Modifier::alt) {
            return by_name(Modifier::none, "f" + std::to_string(*digit == '0' ? 10 : *digit - '0'));
        }
        return {}; // Ctrl with a digit: no code in the BIOS's table
    }
    if (const auto letter = letter_of(keycode, scancode)) {
        return by_name(modifier, std::string(1, *letter));
    }
    return {};
}

// The code point at the start of text and its length in bytes; 0 for a broken sequence.
char32_t next_code_point(std::string_view text, size_t& used) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC0 ? 2
                                         : 0;
    if (length == 0 || text.size() < length) {
        used = 1;
        return 0;
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto follower = static_cast<unsigned char>(text[k]);
        if ((follower & 0xC0) != 0x80) {
            used = 1; // not a continuation: the lead byte alone is dropped
            return 0;
        }
        code = (code << 6) | (follower & 0x3F);
    }
    used = length;
    return code;
}

} // namespace

MappedKey map_key_press(SDL_Keycode keycode, SDL_Scancode scancode, uint16_t modifiers) {
    for (const auto& key : NAMED_SDL_KEYS) {
        if (keycode == key.keycode) {
            return by_name(held_modifier(modifiers, false), key.name);
        }
    }
    if (const auto keypad = keypad_key(keycode, modifiers)) {
        return *keypad;
    }
    if (is_printable(keycode)) {
        return printable_key(keycode, scancode, modifiers);
    }
    return {};
}

std::vector<uint16_t> map_text_input(std::string_view utf8) {
    std::vector<uint16_t> keys;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t used = 1;
        const char32_t code = next_code_point(utf8.substr(i), used);
        i += used;
        if (const auto byte = pc::unicode_to_cp437(code)) {
            if (const auto key = typed_key(*byte)) {
                keys.push_back(*key);
            }
        }
    }
    return keys;
}

} // namespace host
