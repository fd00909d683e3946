// The 256 colours of the mode-19 sample: the 16 EGA colours, a grey scale, and fourteen
// ramps of one hue each from dark to bright, as 6-bit DAC values.
#pragma once

#include <array>
#include <cstdint>

namespace samples {

constexpr int PALETTE_COLOURS = 256;
constexpr int PALETTE_BYTES = 3 * PALETTE_COLOURS; // red, green, blue of each colour
constexpr int GREY_FIRST = 16;                     // 16 greys from black to white
constexpr int RAMP_FIRST = 32;                     // the hue ramps follow the greys
constexpr int RAMP_SHADES = 16;

enum class Ramp {
    red,
    orange,
    gold,
    yellow,
    lime,
    green,
    teal,
    cyan,
    sky,
    blue,
    violet,
    purple,
    magenta,
    pink,
};
constexpr int RAMP_COUNT = 14;
static_assert(RAMP_FIRST + RAMP_COUNT * RAMP_SHADES == PALETTE_COLOURS);

// The colour number of a shade (0 darkest to 15 brightest) of a ramp.
constexpr uint8_t ramp_colour(Ramp ramp, int shade) {
    return static_cast<uint8_t>(RAMP_FIRST + static_cast<int>(ramp) * RAMP_SHADES + shade);
}

constexpr uint8_t grey_colour(int shade) {
    return static_cast<uint8_t>(GREY_FIRST + shade);
}

// The whole table: for each colour number from 0, red, green and blue from 0 to 63.
std::array<uint8_t, PALETTE_BYTES> palette_256();

} // namespace samples
