// Counting the pixels of each colour of a picture, and of each pair of a picture's colour and
// the display colour it became: a table of open addressing that grows as colours come, and
// that takes a run of one colour at the cost of a comparison, since pictures are mostly runs.
#pragma once

#include <cstdint>
#include <vector>

#include "artport/picture.h"

namespace artport {

class ColourTally {
public:
    ColourTally();

    void add(uint32_t key, uint32_t count = 1);
    std::size_t size() const { return used_; } // the keys counted

    struct Entry {
        uint32_t key = 0;
        uint32_t count = 0; // 0: an empty slot
    };
    // The keys counted and their counts, in no order.
    std::vector<Entry> entries() const;

private:
    void grow();
    std::vector<Entry> slots_;
    std::size_t used_ = 0;
    uint32_t last_key_ = 0;
    Entry* last_ = nullptr;
};

// A colour as a key: 0xRRGGBB, moved up 8 bits to leave room for a display colour's number.
constexpr uint32_t colour_key(Rgb c, uint8_t display = 0) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | display;
}
constexpr Rgb key_colour(uint32_t key) {
    return Rgb{static_cast<uint8_t>(key >> 24), static_cast<uint8_t>(key >> 16),
               static_cast<uint8_t>(key >> 8)};
}

struct ColourCount {
    Rgb colour;
    uint32_t pixels = 0;
};

// The picture's opaque colours, each once with its number of pixels, in the order of the
// colours (red, then green, then blue).
std::vector<ColourCount> count_colours(const RgbaPicture& picture);

} // namespace artport
