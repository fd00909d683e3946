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
    none,     // every pixel its nearest colour
    diffuse,  // Floyd-Steinberg error diffusion
    ordered,  // a 4 x 4 Bayer matrix (fixed colours only)
    ordered8, // an 8 x 8 Bayer matrix (fixed colours only)
};

// How the picture's colours are put to the mode's.
struct ColourChoice {
    Dither dither = Dither::none;
    // Mode 19: the fixed colours of a game's palette, in its order, instead of colours chosen
    // for the picture; null for none.
    const Palette* fixed = nullptr;
    // Each colour of the picture a display colour of its own (fixed colours, no dither).
    bool keep_distinct = false;
};

struct ScreenPicture {
    std::vector<uint8_t> colours; // mode.width x mode.height colour numbers
    Palette palette;              // what the numbers show: the mode's, a game's or mode 19's own
    bool fixed = false;           // the palette was the mode's or the game's, not the picture's
};

// Whether a choice puts the picture to colours given beforehand (the mode's, or a game's),
// which is what the ordered dithers and --keep-distinct need.
bool fixed_colours(const DisplayMode& mode, const ColourChoice& choice);

// Modes 13 to 17, and mode 19 with fixed colours: each pixel the nearest of those colours
// (CIELAB), so a picture drawn in them keeps every pixel; or dithered; or with each colour
// kept distinct. Mode 19 with fixed colours: a picture whose every colour is one of them (as
// the colour registers hold it) takes the first number of each. Mode 19 otherwise: a palette
// PNG keeps its colour numbers and palette; any other picture gets a palette of its colours
// when there are at most 256 of them (with black as colour 0 where colour 0 is needed), and
// otherwise 256 chosen by libimagequant. Needs a picture no larger than the screen.
common::Result<ScreenPicture, std::string>
put_on_screen(const RgbaPicture& picture, const DisplayMode& mode, const ColourChoice& choice);

// The colour numbers of a picture of the same size in the colours of palette: nearest colours,
// transparent pixels 0; for the sprite files.
std::vector<uint8_t> match_pixels(const RgbaPicture& picture, const Palette& palette);

} // namespace artport
