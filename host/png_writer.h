// Screenshots: writes the display's indexed picture as a palette PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"
#include "pc/frame.h"

namespace host {

// Writes `frame` to `path` as an indexed PNG with the first frame.palette_size colours of
// frame.palette, in as few bits per pixel as number them (1 to 256 colours: 1 bit up to 2,
// 4 bits up to 16, else 8), and a pHYs chunk giving the pixel aspect (frame.aspect_x :
// frame.aspect_y, unit unknown). A frame whose fields do not
// fit together is refused before the file is touched. The error text names the path and
// the reason.
common::Result<void, std::string> write_png(const std::string& path, const pc::Frame& frame);

// A picture for people to look at rather than measure: width x height pixels of 8-bit RGB,
// `rgb` holding three bytes a pixel, top row first.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// The PNG files write_png and write_rgb_png write, as bytes, or why the picture cannot be one.
common::Result<std::vector<uint8_t>, std::string> encode_png(const pc::Frame& frame);
common::Result<std::vector<uint8_t>, std::string> encode_rgb_png(const RgbPicture& picture);

// Writes `picture` to `path` as an 8-bit RGB PNG. A picture whose bytes do not match its size
// is refused before the file is touched. The error text names the path and the reason.
common::Result<void, std::string> write_rgb_png(const std::string& path, const RgbPicture& picture);

} // namespace host
