// What a conversion to fixed colours did to the picture's colours, told on standard error
// after the files are written: each display colour that two or more of the picture's colours
// became, and each colour that moved far to reach the one it became.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artport/colours/colour_fates.h"
#include "artport/picture.h"
#include "artport/views/display_modes.h"

namespace artport {

// The CIELAB distance from which a colour's move is told: about four times what an eye just
// notices beside the colour, where two colours read as different colours rather than shades
// of one (the EGA colours lie 20 to 60 apart, so the colours between them mostly lose less).
constexpr float LARGE_LOSS = 10.0f;

// The most colours of a picture whose merges are told one by one: pixel art and what a palette
// of 256 can keep apart. A picture of more (a photograph, a gradient) has each display colour
// taking hundreds of its colours, and gets one line saying so instead (the count of its
// colours stops there, so a photograph converts as fast as before).
constexpr std::size_t MOST_COLOURS_LISTED = 256;

// The most colours a line names (the most pixels first); the rest are counted.
constexpr std::size_t COLOURS_A_LINE = 8;

// The lines, each beginning "artport: ", or nothing when no colours became one and none lost
// LARGE_LOSS or more; one line for fates of too many colours.
// `output` is the file the report is of; `transparent` the picture's transparent pixels, which are
// colour 0, so that an opaque colour that became colour 0 is told as one with them (an outline lost
// in the background). A 16-colour mode's colours are named, mode 17's as black and white, any other
// palette's by number and value.
std::string mapping_report(const std::string& output, const ColourFates& fates,
                           const DisplayMode& mode, const Palette& palette);

} // namespace artport
