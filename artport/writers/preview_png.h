// A look at a conversion before the game shows it: the picture and the screen it became, side
// by side, each stretched to the 4:3 shape the display gives the mode's screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artport/colours/screen_picture.h"
#include "artport/picture.h"
#include "artport/views/display_modes.h"
#include "common/result.h"

namespace artport {

// The PNG (8-bit RGB) of the picture as given, at the top-left corner of a screen of the mode,
// on the left, and the converted screen on the right; the transparent pixels of the picture,
// and the screen it does not cover, are shown in the converted screen's colour 0, since that
// is what they become. Each half is the mode's width across and its lines repeated to the
// height of the screen at 4:3.
common::Result<std::vector<uint8_t>, std::string>
preview_png(const RgbaPicture& picture, const ScreenPicture& screen, const DisplayMode& mode);

} // namespace artport
