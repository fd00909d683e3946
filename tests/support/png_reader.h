// Reads a PNG back for the tests: its header, palette, pixel aspect and one byte per index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/frame.h"

namespace test {

struct ReadPng {
    bool ok = false;
    uint32_t width = 0, height = 0;
    int bit_depth = 0, colour_type = 0;
    std::vector<pc::Rgb> palette;
    bool has_phys = false;
    uint32_t phys_x = 0, phys_y = 0;
    int phys_unit = -1;
    std::vector<uint8_t> pixels; // one index a byte, top line first

    uint8_t at(uint32_t x, uint32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// ok is false when the file is missing or libpng refuses it.
ReadPng read_png(const std::string& path);

} // namespace test
