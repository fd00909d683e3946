// Puts a picture's colours to a mode's colour numbers: by nearest colour, by error diffusion,
// by a palette of the picture's own colours, or through libimagequant.
#include "artport/colours/screen_picture.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "artport/colours/colour_match.h"
#include "artport/colours/distinct_colours.h"
#include "artport/colours/ordered_dither.h"
#include "artport/colours/quantise.h"
#include "artport/views/display_colours.h"

namespace artport {

namespace {

constexpr std::size_t MODE_19_COLOURS = 256;

// A colour as the colour registers can hold it, and back.
Rgb as_dac(Rgb c) {
    return Rgb{dac_to_8bit(dac_from_8bit(c.r)), dac_to_8bit(dac_from_8bit(c.g)),
               dac_to_8bit(dac_from_8bit(c.b))};
}

// Copies a picture's colour numbers into the top-left corner of the screen.
void place(const std::vector<uint8_t>& pixels, int width, int height, const DisplayMode& mode,
           std::vector<uint8_t>& screen) {
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    screen.begin() + static_cast<std::ptrdiff_t>(y) * mode.width);
    }
}

// Floyd-Steinberg: each pixel's error, in the picture's own channel values, goes 7/16 to the
// right, 3/16 down left, 5/16 down and 1/16 down right. Transparent pixels take none.
std::vector<uint8_t> diffuse_pixels(const RgbaPicture& picture, const Palette& palette) {
    const ColourMatcher matcher(palette);
    const auto w = static_cast<std::size_t>(picture.width);
    std::vector<std::array<float, 3>> error(w * 2 + 4, {0, 0, 0}); // this line and the next
    std::vector<uint8_t> out(picture.pixel_count(), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y) {
        auto* here = &error[(y % 2) * (w + 2) + 1];
        auto* below = &error[((y + 1) % 2) * (w + 2) + 1];
        std::fill(below - 1, below + w + 1, std::array<float, 3>{0, 0, 0});
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = y * w + x;
            if (!picture.opaque(i)) {
                continue;
            }
            const Rgb c = picture.colour(i);
            const float want[3] = {c.r + here[x][0], c.g + here[x][1], c.b + here[x][2]};
            const uint8_t index = matcher.nearest(to_lab(want[0], want[1], want[2]));
            out[i] = index;
            const Rgb got = palette[index];
            const float miss[3] = {want[0] - got.r, want[1] - got.g, want[2] - got.b};
            for (int k = 0; k < 3; ++k) {
                here[x + 1][k] += miss[k] * 7 / 16;
                below[x - 1][k] += miss[k] * 3 / 16;
                below[x][k] += miss[k] * 5 / 16;
                below[x + 1][k] += miss[k] * 1 / 16;
            }
        }
    }
    return out;
}

// Mode 19 in the picture's own colours, when there are few enough: colour 0 black when the
// screen needs a colour 0 (transparent pixels, or screen the picture does not cover).
bool own_colours(const RgbaPicture& picture, bool needs_black, ScreenPicture& screen,
                 std::vector<uint8_t>& pixels) {
    std::map<Rgb, uint8_t> numbers;
    if (needs_black) {
        numbers[Rgb{}] = 0;
        screen.palette.push_back(Rgb{});
    }
    pixels.assign(picture.pixel_count(), 0);
    for (std::size_t i = 0; i < picture.pixel_count(); ++i) {
        if (!picture.opaque(i)) {
            continue;
        }
        const Rgb c = as_dac(picture.colour(i));
        auto [place_of, fresh] =
            numbers.try_emplace(c, static_cast<uint8_t>(screen.palette.size()));
        if (fresh) {
            if (screen.palette.size() == MODE_19_COLOURS) {
                return false;
            }
            screen.palette.push_back(c);
        }
        pixels[i] = place_of->second;
    }
    return true;
}

// Mode 19 in 256 colours chosen by libimagequant: when the screen needs a colour 0, 255 are
// chosen and black goes before them.
common::Result<std::vector<uint8_t>, std::string>
quantised(const RgbaPicture& picture, bool needs_black, Dither dither, ScreenPicture& screen) {
    std::vector<uint8_t> rgba(picture.pixel_count() * 4);
    for (std::size_t i = 0; i < picture.pixel_count(); ++i) {
        const Rgb c = picture.colour(i);
        const uint8_t pixel[4] = {c.r, c.g, c.b,
                                  static_cast<uint8_t>(picture.opaque(i) ? 0xFF : 0)};
        std::copy_n(pixel, 4, rgba.begin() + static_cast<std::ptrdiff_t>(4 * i));
    }
    const int reserved = needs_black ? 1 : 0;
    auto chosen = quantise(rgba, picture.width, picture.height,
                           static_cast<int>(MODE_19_COLOURS) - reserved, dither == Dither::diffuse);
    if (!chosen) {
        return common::fail(chosen.error());
    }
    if (needs_black) {
        screen.palette.push_back(Rgb{});
    }
    for (const Rgb& c : chosen.value().palette) {
        screen.palette.push_back(as_dac(c));
    }
    std::vector<uint8_t> pixels = std::move(chosen.value().pixels);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = picture.opaque(i) ? static_cast<uint8_t>(pixels[i] + reserved) : 0;
    }
    return pixels;
}

// Mode 19: the picture's own colour numbers, its own colours, or chosen ones.
common::Result<std::vector<uint8_t>, std::string> mode_19_pixels(const RgbaPicture& picture,
                                                                 const DisplayMode& mode,
                                                                 Dither dither,
                                                                 ScreenPicture& screen) {
    if (picture.indexed) {
        screen.palette = picture.palette;
        std::vector<uint8_t> pixels = picture.indices;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = picture.opaque(i) ? pixels[i] : 0;
        }
        return pixels;
    }
    const bool needs_black =
        picture.width < mode.width || picture.height < mode.height || picture.has_transparent();
    std::vector<uint8_t> pixels;
    if (own_colours(picture, needs_black, screen, pixels)) {
        return pixels;
    }
    screen.palette.clear();
    return quantised(picture, needs_black, dither, screen);
}

// The first number of each of the picture's colours among the fixed colours, when every
// opaque colour is one of them as the colour registers hold it; none otherwise.
std::optional<std::vector<uint8_t>> positions_in(const RgbaPicture& picture, const Palette& fixed) {
    std::map<Rgb, uint8_t> first;
    for (std::size_t n = fixed.size(); n-- > 0;) {
        first[fixed[n]] = static_cast<uint8_t>(n);
    }
    std::vector<uint8_t> pixels(picture.pixel_count(), 0);
    std::optional<Rgb> last;
    uint8_t last_number = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (!picture.opaque(i)) {
            continue;
        }
        const Rgb c = as_dac(picture.colour(i));
        if (c != last) {
            const auto found = first.find(c);
            if (found == first.end()) {
                return std::nullopt;
            }
            last = c;
            last_number = found->second;
        }
        pixels[i] = last_number;
    }
    return pixels;
}

// The colour numbers of the picture in fixed colours, as the choice says.
common::Result<std::vector<uint8_t>, std::string>
fixed_pixels(const RgbaPicture& picture, const Palette& palette, const ColourChoice& choice) {
    if (choice.keep_distinct) {
        return distinct_pixels(picture, palette);
    }
    switch (choice.dither) {
    case Dither::diffuse:
        return diffuse_pixels(picture, palette);
    case Dither::ordered:
        return ordered_pixels(picture, palette, 4);
    case Dither::ordered8:
        return ordered_pixels(picture, palette, 8);
    case Dither::none:
        break;
    }
    return match_pixels(picture, palette);
}

} // namespace

bool fixed_colours(const DisplayMode& mode, const ColourChoice& choice) {
    return mode.kind != ModeKind::byte_per_pixel || choice.fixed != nullptr;
}

common::Result<ScreenPicture, std::string>
put_on_screen(const RgbaPicture& picture, const DisplayMode& mode, const ColourChoice& choice) {
    ScreenPicture screen;
    screen.colours.assign(static_cast<std::size_t>(mode.width) * mode.height, 0);
    if (!fixed_colours(mode, choice)) {
        auto pixels = mode_19_pixels(picture, mode, choice.dither, screen);
        if (!pixels) {
            return common::fail(pixels.error());
        }
        place(pixels.value(), picture.width, picture.height, mode, screen.colours);
        return screen;
    }
    screen.fixed = true;
    screen.palette = choice.fixed != nullptr ? *choice.fixed : mode_palette(mode);
    // A picture drawn in the game's colours takes their positions; --keep-distinct asks for its
    // own assignment, which keeps colours apart that the registers would hold alike.
    std::optional<std::vector<uint8_t>> exact;
    if (choice.fixed != nullptr && !choice.keep_distinct) {
        exact = positions_in(picture, screen.palette);
    }
    auto pixels = exact ? common::Result<std::vector<uint8_t>, std::string>(std::move(*exact))
                        : fixed_pixels(picture, screen.palette, choice);
    if (!pixels) {
        return common::fail(pixels.error());
    }
    place(pixels.value(), picture.width, picture.height, mode, screen.colours);
    return screen;
}

std::vector<uint8_t> match_pixels(const RgbaPicture& picture, const Palette& palette) {
    ColourMatcher matcher(palette);
    std::vector<uint8_t> out(picture.pixel_count(), 0);
    if (picture.indexed) { // each colour of the PNG's palette once
        std::vector<uint8_t> number_of(picture.palette.size());
        for (std::size_t k = 0; k < number_of.size(); ++k) {
            number_of[k] =
                picture.palette_alpha[k] >= OPAQUE_FROM ? matcher.nearest(picture.palette[k]) : 0;
        }
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = number_of[picture.indices[i]];
        }
        return out;
    }
    for (std::size_t i = 0; i < picture.pixel_count(); ++i) {
        if (picture.opaque(i)) {
            out[i] = matcher.nearest(picture.colour(i));
        }
    }
    return out;
}

} // namespace artport
