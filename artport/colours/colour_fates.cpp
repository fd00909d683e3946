// Counts each pair of picture colour and display colour once over the pixels, then takes for
// each picture colour the display colour of most of its pixels.
#include "artport/colours/colour_fates.h"

#include <algorithm>
#include <cmath>

#include "artport/colours/colour_match.h"
#include "artport/colours/colour_tally.h"

namespace artport {

float colour_distance(Rgb p, Rgb q) {
    return lab_distance(to_lab(p), to_lab(q));
}

namespace {

// An indexed picture counted by its colour numbers first, in a table of each number against
// each display colour (the PNG's palette is small), then each count added under its colour.
// A run of one pair is counted as it goes and added when it ends, since a picture is mostly
// runs and adding to one counter pixel after pixel waits on each addition before.
void count_indexed(const RgbaPicture& picture, const std::vector<uint8_t>& screen, int screen_width,
                   ColourTally& tally, uint32_t& transparent) {
    constexpr std::size_t DISPLAY_COLOURS = 256;
    std::vector<uint32_t> counts(picture.palette.size() * DISPLAY_COLOURS, 0);
    std::size_t pair = 0;
    uint32_t run = 0;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* numbers = &picture.indices[static_cast<std::size_t>(y) * picture.width];
        const uint8_t* shown = &screen[static_cast<std::size_t>(y) * screen_width];
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t here = numbers[x] * DISPLAY_COLOURS + shown[x];
            if (here != pair) {
                counts[pair] += run;
                pair = here;
                run = 0;
            }
            ++run;
        }
    }
    counts[pair] += run;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const std::size_t number = k / DISPLAY_COLOURS;
        if (counts[k] == 0) {
            continue;
        }
        if (picture.palette_alpha[number] < OPAQUE_FROM) {
            transparent += counts[k];
        } else {
            tally.add(colour_key(picture.palette[number], static_cast<uint8_t>(k)), counts[k]);
        }
    }
}

// A picture of four bytes a pixel, counted pixel by pixel; its colours are counted on their
// own too, so that the count ends as soon as there are more than most_colours of them.
bool count_rgba(const RgbaPicture& picture, const std::vector<uint8_t>& screen, int screen_width,
                std::size_t most_colours, ColourTally& tally, uint32_t& transparent) {
    ColourTally colours;
    for (int y = 0; y < picture.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * picture.width;
        const uint8_t* shown = &screen[static_cast<std::size_t>(y) * screen_width];
        for (int x = 0; x < picture.width; ++x) {
            if (!picture.opaque(row + x)) {
                ++transparent;
                continue;
            }
            const Rgb c = picture.colour(row + x);
            colours.add(colour_key(c));
            if (colours.size() > most_colours) {
                return false;
            }
            tally.add(colour_key(c, shown[x]));
        }
    }
    return true;
}

} // namespace

ColourFates colour_fates(const RgbaPicture& picture, const std::vector<uint8_t>& screen,
                         int screen_width, const Palette& display, std::size_t most_colours) {
    ColourTally tally;
    ColourFates fates;
    if (picture.indexed) {
        count_indexed(picture, screen, screen_width, tally, fates.transparent);
    } else if (!count_rgba(picture, screen, screen_width, most_colours, tally, fates.transparent)) {
        fates.too_many = true;
        return fates;
    }
    std::vector<Lab> shown;
    for (const Rgb& c : display) {
        shown.push_back(to_lab(c));
    }
    std::vector<ColourTally::Entry> pairs = tally.entries();
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& p, const auto& q) { return p.key < q.key; });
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
        fate.lost = fate.display < shown.size()
                        ? lab_distance(to_lab(fate.colour), shown[fate.display])
                        : 0.0f;
        fates.colours.push_back(fate);
    }
    return fates;
}

} // namespace artport
