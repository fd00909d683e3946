// The PCX picture for each display mode, laid out as the sprite cutter draws it in that mode,
// and the palette file of a mode-19 picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artport/picture.h"
#include "artport/readers/file_kind.h"
#include "artport/views/display_modes.h"

namespace artport {

// A whole screen of the mode in colour numbers (mode.width x mode.height) as a PCX file whose
// header names the mode's screen as h_res x v_res:
// - modes 13, 14, 16: four planes of one bit, width / 8 bytes a plane line, the mode's 16
//   colours in the header's palette;
// - mode 17: one plane of 80 bytes, a set bit colour 1;
// - mode 19: one byte a pixel, 320 bytes a line, followed by the 256-colour block other
//   programs look for (a 0Ch byte, then 8-bit red, green, blue of `palette`).
// Every scan line is coded on its own, so the line-by-line and the stream readers read it alike.
std::vector<uint8_t> pcx_file(const DisplayMode& mode, const std::vector<uint8_t>& colours,
                              const Palette& palette);

// The 768 bytes of a palette file: 6-bit red, green, blue of 256 colours (black after the
// palette's last).
std::vector<uint8_t> palette_file(const Palette& palette);

} // namespace artport
