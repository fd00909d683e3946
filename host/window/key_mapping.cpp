// SDL keys to BIOS keys, through the key script's own names so both give the same codes.
#include "host/window/key_mapping.h"

#include <array>
#include <optional>
#include <string>

#include "host/key_names.h"
#include "host/key_press.h"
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

// The keypad's number block, by place (host::keypad_press).
constexpr std::array<SDL_Keycode, 11> KEYPAD_PLACES = {
    SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,     SDLK_KP_5,
    SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9, SDLK_KP_PERIOD};

// The keypad's operator keys type their characters (as the main keys' do in a key script).
constexpr std::array<SDL_Keycode, 4> KEYPAD_TEXT_KEYS = {SDLK_KP_DIVIDE, SDLK_KP_MULTIPLY,
                                                         SDLK_KP_MINUS, SDLK_KP_PLUS};

// The modifier that counts, as the BIOS ranks them: Alt, then Ctrl, then Shift. Right Alt
// counts as Alt only on keys that type nothing, since on many layouts it is AltGr.
KeyModifier held_modifier(uint16_t modifiers, KeyTyping typing) {
    const bool printable = typing == KeyTyping::types_text;
    if ((modifiers & KMOD_LALT) != 0 || (!printable && (modifiers & KMOD_RALT) != 0)) {
        return KeyModifier::alt;
    }
    if ((modifiers & KMOD_CTRL) != 0) {
        return KeyModifier::ctrl;
    }
    return (modifiers & KMOD_SHIFT) != 0 ? KeyModifier::shift : KeyModifier::none;
}

bool is_printable(SDL_Keycode keycode) {
    return (keycode & SDLK_SCANCODE_MASK) == 0 && keycode >= 0x20 && keycode != SDLK_DELETE;
}

std::optional<MappedKey> keypad_key(SDL_Keycode keycode, uint16_t modifiers) {
    for (SDL_Keycode text_key : KEYPAD_TEXT_KEYS) {
        if (keycode == text_key) {
            return keypad_operator_press(held_modifier(modifiers, KeyTyping::types_text));
        }
    }
    for (size_t place = 0; place < KEYPAD_PLACES.size(); ++place) {
        if (keycode == KEYPAD_PLACES[place]) {
            return keypad_press(static_cast<int>(place), (modifiers & KMOD_NUM) != 0,
                                (modifiers & KMOD_SHIFT) != 0,
                                held_modifier(modifiers, KeyTyping::types_nothing));
        }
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
            return named_press(held_modifier(modifiers, KeyTyping::types_nothing), key.name);
        }
    }
    if (const auto keypad = keypad_key(keycode, modifiers)) {
        return *keypad;
    }
    if (is_printable(keycode)) {
        return typing_press(held_modifier(modifiers, KeyTyping::types_text),
                            top_row_digit(scancode), letter_of(keycode, scancode));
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
