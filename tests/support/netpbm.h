// Shared support of the tests that check pictures against outside tools: where the real tool
// is installed, and binary PPM pictures written for them and read back from them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "pc/frame.h"

namespace test {

// The 16 EGA colours at 8 bits a channel, as 0xRRGGBB: what an outside tool reads from and
// writes to a picture in the display's colours.
constexpr std::array<uint32_t, 16> EGA_RGB = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// An outside tool: the names it is installed under, the family its `-version` answer names
// ("Version: FAMILY ..." on standard output or error) and the Debian package that has it.
struct OutsideTool {
    std::vector<std::string> names;
    std::string family;
    std::string package;
};

// ImageMagick's convert, also installed as convert-im6.q16 and, in newer releases, magick.
OutsideTool imagemagick_convert();
// One of netpbm's programs (pcxtoppm, ppmtopcx, pamcut, ...).
OutsideTool netpbm_tool(const std::string& name);

// The full path of the first executable, over every name of the tool and every folder of
// PATH, that answers `-version` as the real tool does; nothing when none does. A program of
// the same name that is something else is passed over.
std::optional<std::string> find_tool(const OutsideTool& tool);
// Why a test that needs the tool is skipped: its name and the package to install.
std::string missing_tool(const OutsideTool& tool);

// netpbm's way into a PCX file and back out of one, for the tests of pictures made outside.
struct PcxTools {
    std::string ppmtopcx;
    std::string pcxtoppm;
};
// Both tools as find_tool finds them, or why a test that needs them is skipped: the
// missing_tool of the first one missing.
common::Result<PcxTools, std::string> find_pcx_tools();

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
