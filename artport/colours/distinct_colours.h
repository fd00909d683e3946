// Colours that are distinct in the picture kept distinct on the screen: each of the picture's
// colours its own display colour, chosen so that the sum over the pixels of the CIELAB distance
// each moves is the least there is (an assignment problem, solved by the Hungarian method), so
// an outline stays apart from the fill beside it even where both are nearest to one colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artport/picture.h"
#include "common/result.h"

namespace artport {

// The colour numbers of the picture's pixels. Display colours are told apart by their colour,
// so of numbers that show one colour only the first is taken. Transparent pixels are colour 0,
// and when the picture has any, no opaque colour takes colour 0's colour. When each colour's
// nearest is its own already, that is the answer. Fails, saying how many colours there are and
// how many the palette shows, when the picture has more than that.
common::Result<std::vector<uint8_t>, std::string> distinct_pixels(const RgbaPicture& picture,
                                                                  const Palette& palette);

// The least-cost assignment of rows to columns of a rows x columns table of costs, rows no
// more than columns: the column of each row, no column twice.
std::vector<std::size_t> least_cost_assignment(const std::vector<double>& costs, std::size_t rows,
                                               std::size_t columns);

} // namespace artport
