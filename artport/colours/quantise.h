// Choosing 256 colours for a picture that has more, with libimagequant, and putting each pixel
// to one of them, by error diffusion when asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artport/picture.h"
#include "common/result.h"

namespace artport {

struct Quantised {
    Palette palette;             // at most the colours asked for
    std::vector<uint8_t> pixels; // one colour number a pixel
    int transparent = -1;        // the colour number of the transparent pixels, -1 for none
};

// rgba: width x height pixels of red, green, blue and alpha, alpha 0 or 255 only. The colours
// are chosen six bits a channel, as the colour registers hold them.
common::Result<Quantised, std::string> quantise(const std::vector<uint8_t>& rgba, int width,
                                                int height, int colours, bool diffuse);

} // namespace artport
