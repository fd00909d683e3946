// Counts each pair of picture colour and display colour once over the pixels, then takes for
// each picture colour the display colour of most of its pixels.
#include "artport/colours/colour_fates.h"

#include <algorithm>
#include <cmath>

#include "artport/colours/colour_match.h"
#include "artport/colours/colour_tally.h"

namespace artport {

float colour_distance(Rgb p, Rgb q) {
    const Lab a = to_lab(p), b = to_lab(q);
    return std::hypot(a.l - b.l, a.a - b.a, a.b - b.b);
}

std::vector<ColourFate> colour_fates(const RgbaPicture& picture, const std::vector<uint8_t>& screen,
                                     int screen_width, const Palette& display) {
    ColourTally tally;
    const auto w = static_cast<std::size_t>(picture.width);
    for (std::size_t i = 0; i < picture.pixel_count(); ++i) {
        if (picture.opaque(i)) {
            const std::size_t at = (i / w) * static_cast<std::size_t>(screen_width) + i % w;
            tally.add(colour_key(picture.colour(i), screen[at]));
        }
    }
    std::vector<ColourTally::Entry> pairs = tally.entries();
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& p, const auto& q) { return p.key < q.key; });
    std::vector<ColourFate> fates;
    for (std::size_t i = 0; i < pairs.size();) {
        const uint32_t colour = pairs[i].key >> 8;
        ColourFate fate{key_colour(pairs[i].key), 0, static_cast<uint8_t>(pairs[i].key), 0};
        uint32_t most = 0;
        for (; i < pairs.size() && pairs[i].key >> 8 == colour; ++i) {
            fate.pixels += pairs[i].count;
            if (pairs[i].count > most) { // in number order, so a tie keeps the lower number
                most = pairs[i].count;
                fate.display = static_cast<uint8_t>(pairs[i].key);
            }
        }
        fate.lost = fate.display < display.size()
                        ? colour_distance(fate.colour, display[fate.display])
                        : 0.0f;
        fates.push_back(fate);
    }
    return fates;
}

} // namespace artport
