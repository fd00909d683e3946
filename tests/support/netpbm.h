// Shared support of the tests that check pictures against outside tools: whether a tool is
// installed, and binary PPM pictures written for them and read back from them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/frame.h"

namespace test {

// True when the shell finds the command.
bool have_tool(const std::string& name);

struct PpmPicture {
    int width = 0, height = 0;
    std::vector<pc::Rgb> pixels; // top line first
    const pc::Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A binary PPM with a maximum of 255, as the tools write it.
PpmPicture read_ppm(const std::string& text);
// A binary PPM of width x height pixels of the colours given.
std::string write_ppm(int width, int height, const std::function<pc::Rgb(int, int)>& colour);
// 0xRRGGBB as a colour.
constexpr pc::Rgb rgb_of(uint32_t rrggbb) {
    return {static_cast<uint8_t>(rrggbb >> 16), static_cast<uint8_t>((rrggbb >> 8) & 0xFF),
            static_cast<uint8_t>(rrggbb & 0xFF)};
}

} // namespace test
