// artport's view of the house's display modes (formats/display_modes.h): the colours each mode
// starts with, 8 bits a channel, and the words that name a mode.
#pragma once

#include <string>

#include "artport/picture.h"
#include "formats/display_modes.h"

namespace artport {

using formats::DISPLAY_MODES;
using formats::DisplayMode;
using formats::find_mode;
using formats::mode_numbers;
using formats::ModeKind;

// The colours a mode set gives the mode, 8 bits a channel: the 16 EGA colours, black and
// white, or mode 19's 256 default colours.
Palette mode_palette(const DisplayMode& mode);

// The 256 colours of a palette file's first 768 bytes (6-bit red, green, blue; only the low
// six bits count, as in the colour registers), 8 bits a channel.
Palette palette_from_dac(const uint8_t* table);

// "mode 16 (640 x 350, 16 colours)"
std::string describe_mode(const DisplayMode& mode);

} // namespace artport
