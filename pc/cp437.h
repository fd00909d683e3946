// Code page 437: the character each byte shows on the PC screen, for text dumps and for
// picking the glyph that the ROM fonts draw for a byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// The Unicode character byte `code` shows. Byte 00h shows blank and maps to U+0020.
char32_t cp437_to_unicode(uint8_t code);

// The same character as UTF-8 (one to three bytes).
std::string cp437_to_utf8(uint8_t code);

// The byte that shows `c`, as a key types it: an ASCII character is its own byte, another one
// the byte of 80h-FFh that shows it. None for NUL and for a character code page 437 lacks.
std::optional<uint8_t> unicode_to_cp437(char32_t c);

} // namespace pc
