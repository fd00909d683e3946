// Reads an indexed PNG back for the tests: its size, its indices and its palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/frame.h"

namespace test {

struct IndexedPng {
    bool ok = false;
    int width = 0;
    int height = 0;
    int bit_depth = 0;
    std::vector<uint8_t> pixels; // one index per pixel
    std::vector<pc::Rgb> palette;
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

IndexedPng read_indexed_png(const std::string& path);

} // namespace test
