// The 16 colours the converter writes into the header of each PCX picture: the EGA's sixteen as
// red, green and blue, except that entry 6 is 170, 170, 0 where the EGA shows brown (170, 85,
// 0). The sprite cutter ignores a header's colours; other viewers show them.
#pragma once

#include <array>
#include <cstdint>

#include "pcx/pcx_header.h"

namespace formats {

constexpr std::array<uint8_t, pcx::HEADER_PALETTE_SIZE> CONVERTER_HEADER_PALETTE = {
    0,  0,   0,   0,   0,   170, 0,   170, 0,  0,   170, 170, 170, 0,   0,   170,
    0,  170, 170, 170, 0,   170, 170, 170, 85, 85,  85,  85,  85,  255, 85,  255,
    85, 85,  255, 255, 255, 85,  85,  255, 85, 255, 255, 255, 85,  255, 255, 255,
};

// The colour other viewers show differently from the display.
constexpr std::size_t CONVERTER_ODD_COLOUR = 6;

} // namespace formats
