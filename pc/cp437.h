// Code page 437: the character each byte shows on the PC screen, for text dumps and for
// picking the glyph that the ROM fonts draw for a byte.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// The Unicode character byte `code` shows. Byte 00h shows blank and maps to U+0020.
char32_t cp437_to_unicode(uint8_t code);

// The same character as UTF-8 (one to three bytes).
std::string cp437_to_utf8(uint8_t code);

} // namespace pc
