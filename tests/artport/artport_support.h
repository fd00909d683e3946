// What the artport tests share: running artport (in this process or as the real program),
// the sprite cutter's keys for each mode, the sample pictures as PNGs in their mode's colours,
// and screenshots with the selection box taken off.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "artport/commands/command_line.h"
#include "artport/picture.h"
#include "artport/views/display_modes.h"
#include "artport/writers/png_writer.h"
#include "samples/palette_256.h"
#include "samples/sample_pictures.h"
#include "support/png_reader.h"
#include "support/test_machine.h"

namespace artport_test {

// A file's bytes with a little-endian 16-bit value, or one byte, set at `at`: the one field a
// case of a damaged file changes.
inline std::vector<uint8_t> with_u16(std::vector<uint8_t> file, std::size_t at, uint16_t value) {
    file[at] = static_cast<uint8_t>(value);
    file[at + 1] = static_cast<uint8_t>(value >> 8);
    return file;
}

inline std::vector<uint8_t> with_byte(std::vector<uint8_t> file, std::size_t at, uint8_t value) {
    file[at] = value;
    return file;
}

// A picture of red, green, blue and alpha, as a PNG brings one, from each pixel's colour and
// alpha (opaque when no alpha is given).
inline artport::RgbaPicture rgba_picture(int width, int height,
                                         const std::function<artport::Rgb(int, int)>& colour_at,
                                         const std::function<uint8_t(int, int)>& alpha_at = {}) {
    artport::RgbaPicture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const artport::Rgb c = colour_at(x, y);
            picture.rgba.insert(picture.rgba.end(),
                                {c.r, c.g, c.b, alpha_at ? alpha_at(x, y) : uint8_t{255}});
        }
    }
    return picture;
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs artport's command line in this process, in the folder given.
inline Outcome artport_here(const std::filesystem::path& folder,
                            const std::vector<std::string>& args) {
    const test::CurrentFolder in(folder);
    std::vector<const char*> argv{"artport"};
    for (const auto& arg : args) {
        argv.push_back(arg.c_str());
    }
    Outcome outcome;
    outcome.status =
        artport::run_artport(static_cast<int>(argv.size()), argv.data(), outcome.out, outcome.err);
    return outcome;
}

// The sprite cutter's key for choosing the mode.
inline std::string mode_key(int mode) {
    switch (mode) {
    case 13:
        return "F3";
    case 14:
        return "F4";
    case 16:
        return "F5";
    case 17:
        return "F6";
    default:
        return "F7";
    }
}

// The side of the box the sprite cutter frames in the mode, and what its ring does to a pixel.
inline int box_side(int mode) {
    return mode == 19 ? 32 : 64;
}
inline uint8_t ring_toggle(int mode) {
    return mode == 17 ? 1 : 15;
}

// A screenshot's colour numbers with the ring around the square at (box_x, box_y) undone.
inline std::vector<uint8_t> without_ring(const test::ReadPng& shot, int mode, int box_x,
                                         int box_y) {
    std::vector<uint8_t> pixels = shot.pixels;
    const int s = box_side(mode);
    const int w = static_cast<int>(shot.width), h = static_cast<int>(shot.height);
    for (int y = box_y - 1; y <= box_y + s; ++y) {
        for (int x = box_x - 1; x <= box_x + s; ++x) {
            const bool on_ring =
                x == box_x - 1 || x == box_x + s || y == box_y - 1 || y == box_y + s;
            if (on_ring && x >= 0 && y >= 0 && x < w && y < h) {
                pixels[static_cast<std::size_t>(y) * w + x] ^= ring_toggle(mode);
            }
        }
    }
    return pixels;
}

// Colour numbers as the colours of a palette.
inline std::vector<artport::Rgb> colours(const std::vector<uint8_t>& pixels,
                                         const std::vector<artport::Rgb>& palette) {
    std::vector<artport::Rgb> out;
    for (const uint8_t p : pixels) {
        out.push_back(p < palette.size() ? palette[p] : artport::Rgb{1, 2, 3});
    }
    return out;
}

inline std::vector<artport::Rgb> palette_of(const test::ReadPng& png) {
    std::vector<artport::Rgb> out;
    for (const auto& c : png.palette) {
        out.push_back({c.r, c.g, c.b});
    }
    return out;
}

inline std::vector<artport::Rgb> colours_of(const test::ReadPng& png) {
    return colours(png.pixels, palette_of(png));
}

// The 256 colours of the mode-19 sample, 8 bits a channel.
inline artport::Palette sample_256_palette() {
    const auto dac = samples::palette_256();
    return artport::palette_from_dac(dac.data());
}

// The sample scene for the mode, in the mode's colour numbers and colours.
inline artport::IndexedPicture sample_picture(int mode) {
    const artport::DisplayMode m = *artport::find_mode(mode);
    samples::Canvas canvas = mode == 17   ? samples::picture_2_colours()
                             : mode == 19 ? samples::picture_256_colours()
                                          : samples::picture_16_colours({mode, m.width, m.height});
    artport::IndexedPicture picture{m.width,    m.height,  {}, artport::mode_palette(m),
                                    m.aspect_x, m.aspect_y};
    if (mode == 19) {
        picture.palette = sample_256_palette();
    }
    for (int y = 0; y < m.height; ++y) {
        const auto row = canvas.row(y);
        picture.pixels.insert(picture.pixels.end(), row.begin(), row.end());
    }
    return picture;
}

inline void write_png(const std::filesystem::path& path, const artport::IndexedPicture& picture) {
    const auto png = artport::encode_png(picture);
    ASSERT_TRUE(png.ok()) << png.error();
    test::write_file(path, png.value());
}

// The square of side s at (x, y) of a picture's colour numbers.
inline std::vector<uint8_t> square(const std::vector<uint8_t>& pixels, int width, int x, int y,
                                   int s) {
    std::vector<uint8_t> out;
    for (int r = 0; r < s; ++r) {
        const auto start = pixels.begin() + static_cast<std::ptrdiff_t>((y + r) * width + x);
        out.insert(out.end(), start, start + s);
    }
    return out;
}

} // namespace artport_test
