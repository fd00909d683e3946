// Writing an indexed picture as a palette PNG: 1, 4 or 8 bits a pixel as its palette needs,
// its exact colours, and a pHYs chunk with the pixel aspect the display gave the pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artport/picture.h"
#include "common/result.h"

namespace artport {

// The PNG file of the picture, in memory, for the file layer to write whole. A picture whose
// fields do not fit together (no pixels, a colour number outside the palette, more than 256
// colours) is refused with the reason.
common::Result<std::vector<uint8_t>, std::string> encode_png(const IndexedPicture& picture);

// As encode_png, with the opacity of the first colours of the palette (0 transparent, 255
// opaque); the colours after them are opaque.
common::Result<std::vector<uint8_t>, std::string>
encode_png_with_alpha(const IndexedPicture& picture, const std::vector<uint8_t>& palette_alpha);

} // namespace artport
