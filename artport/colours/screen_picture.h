// A PNG put on the screen of a display mode, in the colour numbers that mode can show: from
// the top-left corner, transparent pixels and the rest of the screen colour 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artport/picture.h"
#include "artport/views/display_modes.h"
#include "common/result.h"

namespace artport {

enum class Dither {
    none,    // every pixel its nearest colour
    diffuse, // Floyd-Steinberg error diffusion
};

struct ScreenPicture {
    std::vector<uint8_t> colours; // mode.width x mode.height colour numbers
    Palette palette;              // what the numbers show: the mode's, or mode 19's own 256
};

// Modes 13 to 17: each pixel the nearest of the mode's colours (CIELAB), so a picture drawn
// in those colours keeps every pixel. Mode 19: a palette PNG keeps its colour numbers and
// palette; any other picture gets a palette of its colours when there are at most 256 of them
// (with black as colour 0 where colour 0 is needed), and otherwise 256 chosen by
// libimagequant. Needs a picture no larger than the screen.
common::Result<ScreenPicture, std::string> put_on_screen(const RgbaPicture& picture,
                                                         const DisplayMode& mode, Dither dither);

// The colour numbers of a picture of the same size in the colours of palette: nearest colours,
// transparent pixels 0; for the sprite files.
std::vector<uint8_t> match_pixels(const RgbaPicture& picture, const Palette& palette);

} // namespace artport
