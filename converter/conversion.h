// The conversion of a 320 x 200 four-colour CGA picture, a screen dump or a packed picture,
// into an EGA picture drawn straight into video memory in the output mode.
#pragma once

#include "converter/converter.h"

namespace converter {

// Reads the file named in input_name (its first 17,000 bytes) and draws the picture in
// output_mode with the colours of colour_map: mode 13 pixel for pixel, modes 14 and 16 two
// pixels across for each, mode 16 with three of every four lines twice. Sets the mode
// (picture_height with it) and leaves the picture on the screen, the Map Mask at no plane.
// False when the file cannot be opened or read (or input_name is not set): then nothing has
// changed, neither the display nor the buffers the next conversion starts from.
bool convert_picture(Converter& app);

} // namespace converter
