// The keys pressed in the page as the PC's BIOS reports them: the browser's key events turned
// into scan and character codes through the key script's own names (host/key_names.h), with
// the window's laptop keys, so a session typed in the page replays headless exactly.
#pragma once

#include <cstdint>
#include <string_view>

namespace web {

// The modifiers of a key event, as the page passes them.
enum PageModifier : unsigned {
    MOD_SHIFT = 1,
    MOD_CTRL = 2,
    MOD_ALT = 4,
    MOD_ALT_GRAPH = 8, // AltGr held: the layout's third level, which types characters
    MOD_NUM_LOCK = 16,
};

// The BIOS key of one key press: `code` is the event's place name ("KeyA", "ArrowUp",
// "Numpad8"), `typed` the character its `key` types (0 when `key` names no single character)
// and `modifiers` PageModifier bits. Gives 0 when the press is nothing for the program: a
// modifier alone, a dead key, a combination without a BIOS code. As in the window, Shift with
// an arrow, Home, End, PgUp or PgDn gives the keypad's shifted digit, and Alt with 1 ... 9, 0
// gives F1 ... F10.
uint16_t map_page_key(std::string_view code, char32_t typed, unsigned modifiers);

} // namespace web
