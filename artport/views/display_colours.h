// The colours each display mode starts with, as a mode set loads them into the colour
// registers: the modelled PC's own tables (pure data, the one part of pc/ artport takes), and
// the steps between the registers' 6-bit values and a screen's 8 bits.
#pragma once

#include <array>
#include <cstdint>

#include "pc/default_colours.h"

namespace artport {

using pc::dac_to_8bit;
using pc::EGA_COLOURS;
using pc::VGA_DEFAULT_COLOURS;

// The names of the 16 EGA colours, by colour number.
constexpr std::array<const char*, 16> EGA_COLOUR_NAMES = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

// The 6-bit value nearest to an 8-bit one, v * 63 / 255 rounded; dac_from_8bit(dac_to_8bit(v))
// and dac_from_8bit(dac_scaled_to_8bit(v)) are v for every v.
constexpr uint8_t dac_from_8bit(uint8_t v) {
    return static_cast<uint8_t>((v * 63 + 127) / 255);
}

// A 6-bit value as the 8-bit level nearest to the same share of full scale, v * 255 / 63
// rounded: how palettes are handed to programs that think in 8 bits. (dac_to_8bit, the
// screen's own, repeats the top bits instead, and differs from it by one in a few values.)
constexpr uint8_t dac_scaled_to_8bit(uint8_t v) {
    return static_cast<uint8_t>(((v & 0x3F) * 255 + 31) / 63);
}

} // namespace artport
