// Ordered dithering, the pattern dithering of the era's art: each pixel's colour is moved by
// the threshold of its place in a Bayer matrix before the nearest colour is taken, so that a
// colour between two of the palette's becomes a fixed, regular mix of them.
#pragma once

#include <cstdint>
#include <vector>

#include "artport/picture.h"

namespace artport {

// The Bayer matrix of side 4 or 8: the numbers 0 to side² - 1, row by row, each as far from
// the ones before it as the side allows (side 2 is 0 2 / 3 1, and each larger matrix is four
// copies of the one half its side, times four, plus 0, 2, 3 and 1).
std::vector<int> bayer_matrix(int side);

// How far the pattern moves a channel: one step between the levels a palette of that many
// colours would have a channel if they were spread evenly through the colour cube (the cube
// root of the count, at least 2), 255 / (levels - 1).
float ordered_spread(const Palette& palette);

// Each opaque pixel at column x, row y: its channels moved by ((B[y mod side][x mod side] + 0.5)
// / side² - 0.5) x spread, clamped to 0 to 255 and rounded to the nearest whole value, then the
// nearest colour of the palette (CIELAB). Transparent pixels are colour 0.
std::vector<uint8_t> ordered_pixels(const RgbaPicture& picture, const Palette& palette, int side);

} // namespace artport
