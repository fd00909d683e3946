// What became of each of a picture's colours on a screen of fixed colours: the display colour
// its pixels took and how far that is from it, so that colours which became one, and colours
// that lost much, can be told to the artist.
#pragma once

#include <cstdint>
#include <vector>

#include "artport/picture.h"

namespace artport {

struct ColourFate {
    Rgb colour;          // the picture's colour
    uint32_t pixels = 0; // how many pixels have it
    uint8_t display = 0; // the display colour most of them took (the lowest number on a tie)
    float lost = 0;      // the CIELAB distance from the colour to that display colour
};

struct ColourFates {
    std::vector<ColourFate> colours; // each opaque colour of the picture, in colour order
    uint32_t transparent = 0;        // the transparent pixels, which are colour 0
    bool too_many = false; // more colours than asked for: nothing else counted (a photograph)
};

// `screen` holds the colour numbers of a screen `screen_width` wide with the picture at its
// top-left corner, `display` the colours those numbers show. Past most_colours colours the
// count stops, since what a photograph's colours became is no list to read.
ColourFates colour_fates(const RgbaPicture& picture, const std::vector<uint8_t>& screen,
                         int screen_width, const Palette& display, std::size_t most_colours);

// The CIELAB distance (the plain Euclidean one) between two colours.
float colour_distance(Rgb p, Rgb q);

} // namespace artport
