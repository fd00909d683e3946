// The scene of every sample picture: ships, a space bug, rocks and stars to cut out as
// sprites, a ringed planet and a moon, and along the bottom the colours of the picture's
// kind, so that every colour (and so every bit plane) shows.
#pragma once

#include <cstdint>
#include <vector>

#include "samples/canvas.h"

namespace samples {

struct SceneLook {
    // 256 colours: a graded sky, a shaded planet and a swatch of all 256 colours in place
    // of the bars. Otherwise the 16 EGA colours on a black sky.
    bool full_palette = false;
    // The colour bars along the bottom, left to right, sharing the width.
    std::vector<uint8_t> bar_colours;
};

// Draws the scene over the whole canvas. The layout is in scene units, 320 across and
// 175 (mode 16) to 240 (mode 17) down.
void draw_space_scene(Canvas& canvas, const SceneLook& look);

} // namespace samples
