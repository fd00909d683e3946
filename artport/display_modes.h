// The sprite cutter's five display modes as artport needs them: the screen, the kind of
// picture the mode shows, its colours and the shape of its pixels on a 4:3 screen.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "artport/picture.h"

namespace artport {

enum class ModeKind {
    planar,         // 16 colours in four bit planes: modes 13, 14, 16
    two_colour,     // one bit a pixel: mode 17
    byte_per_pixel, // 256 colours, one byte a pixel: mode 19
};

struct DisplayMode {
    int number;
    int width;
    int height;
    ModeKind kind;
    int aspect_x; // pixels per unit across and down that fill a 4:3 screen
    int aspect_y;
};

constexpr std::array<DisplayMode, 5> DISPLAY_MODES = {{
    {13, 320, 200, ModeKind::planar, 6, 5},
    {14, 640, 200, ModeKind::planar, 12, 5},
    {16, 640, 350, ModeKind::planar, 48, 35},
    {17, 640, 480, ModeKind::two_colour, 1, 1},
    {19, 320, 200, ModeKind::byte_per_pixel, 6, 5},
}};

// The mode of that number, or nothing for a number that is not one of the five.
std::optional<DisplayMode> find_mode(int number);

// The colours a mode set gives the mode, 8 bits a channel: the 16 EGA colours, black and
// white, or mode 19's 256 default colours.
Palette mode_palette(const DisplayMode& mode);

// The 256 colours of a palette file's first 768 bytes (6-bit red, green, blue; only the low
// six bits count, as in the colour registers), 8 bits a channel.
Palette palette_from_dac(const uint8_t* table);

// "mode 16 (640 x 350, 16 colours)"
std::string describe_mode(const DisplayMode& mode);

} // namespace artport
