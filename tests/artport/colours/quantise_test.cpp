// Choosing colours with libimagequant: no more than asked, one colour number a pixel, every
// colour six bits a channel as the colour registers hold it, the transparent pixels' colour
// named, and error diffusion only when asked.
#include <gtest/gtest.h>

#include <set>

#include "artport/colours/quantise.h"

namespace {

// A picture of far more than 256 colours; the pixels where `clear` holds transparent.
std::vector<uint8_t> gradient(int width, int height, bool (*clear)(int, int)) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool transparent = clear(x, y);
            rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 255 / (width - 1)),
                                     static_cast<uint8_t>(y * 255 / (height - 1)),
                                     static_cast<uint8_t>((x * y) % 256),
                                     static_cast<uint8_t>(transparent ? 0 : 255)});
        }
    }
    return rgba;
}

bool none(int, int) {
    return false;
}

bool left_column(int x, int) {
    return x == 0;
}

TEST(Quantise, ChoosesNoMoreColoursThanAskedInSixBitsAChannel) {
    const auto rgba = gradient(120, 90, none);
    for (const int colours : {2, 16, 255}) {
        const auto chosen = artport::quantise(rgba, 120, 90, colours, false);
        ASSERT_TRUE(chosen.ok()) << chosen.error();
        const auto& q = chosen.value();
        EXPECT_LE(q.palette.size(), static_cast<std::size_t>(colours));
        EXPECT_GE(q.palette.size(), 2u);
        ASSERT_EQ(q.pixels.size(), 120u * 90u);
        for (const uint8_t p : q.pixels) {
            ASSERT_LT(p, q.palette.size());
        }
        for (const auto& c : q.palette) {
            // The two low bits repeat the two high ones: an 8-bit value of a 6-bit one.
            for (const uint8_t v : {c.r, c.g, c.b}) {
                EXPECT_EQ(v & 3, v >> 6) << colours << ": " << int(v);
            }
        }
        EXPECT_EQ(q.transparent, -1) << colours;
    }
}

TEST(Quantise, TheTransparentPixelsColourIsNamed) {
    const auto chosen = artport::quantise(gradient(64, 64, left_column), 64, 64, 256, true);
    ASSERT_TRUE(chosen.ok()) << chosen.error();
    const auto& q = chosen.value();
    ASSERT_GE(q.transparent, 0);
    for (int y = 0; y < 64; ++y) {
        EXPECT_EQ(q.pixels[static_cast<std::size_t>(y) * 64], q.transparent) << "line " << y;
        EXPECT_NE(q.pixels[static_cast<std::size_t>(y) * 64 + 1], q.transparent) << "line " << y;
    }
}

// A smooth ramp in two colours: plain remapping gives two bands, diffusion mixes them.
TEST(Quantise, DiffusionOnlyWhenAsked) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const auto v = static_cast<uint8_t>(x * 4);
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    }
    auto changes_along_a_line = [&](bool diffuse) {
        const auto chosen = artport::quantise(rgba, 64, 32, 2, diffuse);
        EXPECT_TRUE(chosen.ok()) << chosen.error();
        int changes = 0;
        for (int x = 1; x < 64; ++x) {
            changes += chosen.value().pixels[16 * 64 + x] != chosen.value().pixels[16 * 64 + x - 1];
        }
        return changes;
    };
    EXPECT_EQ(changes_along_a_line(false), 1);
    EXPECT_GT(changes_along_a_line(true), 4);
}

} // namespace
