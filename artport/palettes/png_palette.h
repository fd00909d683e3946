// A palette as a PNG to look at: a square of 16 x 16 pixels a colour, 16 squares a row, left
// to right and then down; the squares a last row has no colour for are transparent. Read back,
// each square gives its colour, up to the first transparent one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artport/picture.h"
#include "common/result.h"

namespace artport {

constexpr int PALETTE_SQUARE_SIDE = 16;
constexpr int PALETTE_SQUARES_A_ROW = 16;

// The PNG of 1 to 256 colours.
common::Result<std::vector<uint8_t>, std::string> palette_strip_png(const Palette& colours);

// The colour of each square of a picture laid out as above: its size a whole number of squares,
// each square of one colour, opaque, or wholly transparent after the last colour.
common::Result<Palette, std::string> colours_of_strip(const std::string& name,
                                                      const RgbaPicture& picture);

} // namespace artport
