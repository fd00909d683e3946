// Screenshots: writes the display's indexed picture as a palette PNG.
#pragma once

#include <string>

#include "pc/frame.h"
#include "pc/result.h"

namespace host {

// Writes `frame` to `path` as an indexed PNG with the first frame.palette_size colours of
// frame.palette, in as few bits per pixel as number them (1 to 256 colours: 1 bit up to 2,
// 4 bits up to 16, else 8), and a pHYs chunk giving the pixel aspect (frame.aspect_x :
// frame.aspect_y, unit unknown). A frame whose fields do not
// fit together is refused before the file is touched. The error text names the path and
// the reason.
pc::Result<void, std::string> write_png(const std::string& path, const pc::Frame& frame);

} // namespace host
