// Works out the 256-colour table: the EGA colours as the display's own, then greys, then
// the hue ramps, each shade a little less saturated as it nears white.
#include "samples/palette_256.h"

#include <algorithm>
#include <cmath>

#include "pc/default_colours.h"

namespace samples {
namespace {

constexpr std::array<double, RAMP_COUNT> RAMP_HUES = {0,   25,  45,  60,  90,  120, 160,
                                                      180, 200, 230, 260, 285, 310, 335};
constexpr double DAC_MAX = 63.0;

uint8_t level(double fraction) {
    return static_cast<uint8_t>(std::lround(std::clamp(fraction, 0.0, 1.0) * DAC_MAX));
}

// Hue in degrees, saturation and value from 0 to 1, as 6-bit red, green, blue.
std::array<uint8_t, 3> from_hsv(double hue, double saturation, double value) {
    const double h = hue / 60.0;
    const double c = value * saturation;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    const double m = value - c;
    const int sector = static_cast<int>(h) % 6;
    constexpr std::array<std::array<int, 3>, 6> ORDER = {
        {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}}};
    const std::array<double, 3> parts = {c, x, 0.0}; // largest, middle, none
    std::array<uint8_t, 3> rgb{};
    for (int channel = 0; channel < 3; ++channel) {
        rgb[channel] = level(parts[ORDER[sector][channel]] + m);
    }
    return rgb;
}

} // namespace

std::array<uint8_t, PALETTE_BYTES> palette_256() {
    std::array<uint8_t, PALETTE_BYTES> table{};
    auto put = [&table](int colour, std::array<uint8_t, 3> rgb) {
        for (int channel = 0; channel < 3; ++channel) {
            table[3 * colour + channel] = rgb[channel];
        }
    };
    for (int i = 0; i < 16; ++i) {
        const uint32_t rrggbb = pc::EGA_COLOURS[i];
        put(i, {static_cast<uint8_t>(rrggbb >> 16 & 0x3F), static_cast<uint8_t>(rrggbb >> 8 & 0x3F),
                static_cast<uint8_t>(rrggbb & 0x3F)});
        put(grey_colour(i), {level(i / 15.0), level(i / 15.0), level(i / 15.0)});
    }
    for (int ramp = 0; ramp < RAMP_COUNT; ++ramp) {
        for (int shade = 0; shade < RAMP_SHADES; ++shade) {
            const double value = (shade + 1) / double(RAMP_SHADES);
            const double saturation = shade < 12 ? 1.0 : 1.0 - (shade - 11) * 0.15;
            put(ramp_colour(static_cast<Ramp>(ramp), shade),
                from_hsv(RAMP_HUES[ramp], saturation, value));
        }
    }
    return table;
}

} // namespace samples
