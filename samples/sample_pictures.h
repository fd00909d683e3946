// What each sample picture shows, as a canvas of colour numbers: the space scene laid out
// for the screen of each display mode and brought to the colours that mode has.
#pragma once

#include <cstdint>

#include "samples/canvas.h"

namespace samples {

// A 16-colour screen: display mode 13 (320 x 200), 14 (640 x 200) or 16 (640 x 350).
struct EgaScreen {
    int mode;
    int width;
    int height;
};
constexpr EgaScreen EGA_SCREENS[] = {{13, 320, 200}, {14, 640, 200}, {16, 640, 350}};

// The scene in the 16 EGA colours for one of EGA_SCREENS.
Canvas picture_16_colours(const EgaScreen& screen);

// 640 x 480, colour numbers 0 and 1: the 16-colour scene turned into two colours by an
// ordered dither of each colour's brightness, so each EGA colour becomes its own pattern.
Canvas picture_2_colours();

// 320 x 200 in the 256 colours of palette_256().
Canvas picture_256_colours();

// 320 x 200 in the four colour numbers of a CGA picture: 0 black, 1 cyan, 2 magenta,
// 3 white, the colours the converter gives them by default.
Canvas picture_4_colours();

} // namespace samples
