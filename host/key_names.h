// Key names of the key script and the key codes the PC's BIOS gives for them: scan code in
// the high byte, character code in the low byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The key a name stands for, in any letter case: F1-F12, Enter, Esc, Backspace, Tab, Space,
// Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, KP0-KP9, each optionally after
// Shift+, Ctrl+ or Alt+; and Shift+, Ctrl+ or Alt+ before a letter or digit (Ctrl+C, Alt+X).
std::optional<uint16_t> named_key(std::string_view name);

// The key that types one character of code page 437 on a US keyboard (printable ASCII with
// its scan code; other characters with scan code 0).
std::optional<uint16_t> typed_key(uint8_t character);

// The script word that gives a key code again (for recording), or empty when none does.
std::string key_word(uint16_t key);

} // namespace host
