// The keys pressed in the window as the PC's BIOS reports them: SDL's key events and text
// input turned into scan and character codes, the same codes the key script's names give, so a
// session typed by hand replays headless exactly.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/key_press.h"

namespace host {

// The BIOS key of one key press: SDL's key code (what the layout puts on the key), its scan
// code (where the key is, in US terms) and the modifiers held (SDL's KMOD_ bits).
// Beyond the PC's own keys: Shift with an arrow, Home, End, PgUp or PgDn gives the digit of
// the keypad's shifted key (laptops have no keypad), left Alt with 1 ... 9, 0 gives F1 ... F10
// (desktops often keep the function keys), and right Alt with a printable key is left to the
// text input (it is AltGr on many layouts, which types \ and @).
MappedKey map_key_press(SDL_Keycode keycode, SDL_Scancode scancode, uint16_t modifiers);

// The keys that type the characters of SDL's text input (UTF-8): ASCII with its US scan
// code, the other characters of code page 437 with scan code 0; characters code page 437
// lacks, and control characters, give no key.
std::vector<uint16_t> map_text_input(std::string_view utf8);

} // namespace host
