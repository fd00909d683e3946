// Matching colours perceptually: a colour's place in CIELAB (D65 white, the sRGB primaries),
// and the colour of a palette nearest to it there, by the plain Euclidean distance.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "artport/picture.h"

namespace artport {

struct Lab {
    float l = 0, a = 0, b = 0;
};

Lab to_lab(Rgb colour);
// The same for a colour whose channels may lie outside 0 to 255 (a colour carrying diffused
// error); they are clamped first.
Lab to_lab(float r, float g, float b);

// The distance of two colours in CIELAB (the square root of the sum of squares, which every
// machine rounds alike, unlike the C libraries' hypot).
float lab_distance(const Lab& p, const Lab& q);

// The nearest colour of a palette. Equal distances go to the lower colour number, so a colour
// of the palette itself always gives its first number. Remembers recent answers, since a
// picture repeats its colours.
class ColourMatcher {
public:
    explicit ColourMatcher(const Palette& palette);

    uint8_t nearest(Rgb colour);
    uint8_t nearest(const Lab& colour) const;

private:
    static constexpr std::size_t CACHE_SLOTS = 4096;
    struct Slot {
        uint32_t key = 0; // the colour as 0xRRGGBB plus 1; 0 for an empty slot
        uint8_t index = 0;
    };
    std::vector<Lab> palette_;
    std::vector<Slot> cache_;
};

} // namespace artport
