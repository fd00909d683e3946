// The ROM fonts' glyphs as the build drew them from the fonts it found: a program whose fonts
// are those files draws every character from these tables and never starts the font renderer.
// Defined by the source the build generates (pc/prerender/make_prerendered_fonts.cpp).
#pragma once

#include <span>

#include "pc/font.h"

namespace pc {

// The fonts drawn at build time: none when the build found no fonts.
std::span<const PrerenderedFont> prerendered_rom_fonts();

} // namespace pc
