// Reading a PNG of any kind (palette, grey, RGB, with or without alpha, any bit depth,
// interlaced or not) into 8-bit red, green, blue and alpha, or, for a palette PNG, its colour
// numbers and palette. The picture's size is checked against the caller's limit before anything is
// allocated for it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "artport/picture.h"
#include "common/result.h"

namespace artport {

struct PngFault {
    enum class Kind {
        damaged,   // not a PNG, a PNG that libpng cannot decode, or no libpng; reason says why
        too_large, // width x height exceeds the limit; nothing was decoded
    };
    Kind kind = Kind::damaged;
    std::string reason;
    uint32_t width = 0; // the size the header gives, for too_large
    uint32_t height = 0;
};

// Decodes the PNG in bytes. A picture wider than max_width or taller than max_height is
// refused from its header alone. Gamma and colour profiles are not applied: the values are
// taken as the display's own.
common::Result<RgbaPicture, PngFault> read_png(std::span<const uint8_t> bytes, int max_width,
                                               int max_height);

} // namespace artport
