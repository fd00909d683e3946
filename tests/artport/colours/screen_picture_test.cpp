// Putting a picture's colours on a mode's screen: its own colours kept, transparent pixels and
// the uncovered screen colour 0, the nearest colour perceptually, 256 chosen for a picture of
// more, and dithering only when asked.
#include <gtest/gtest.h>

#include <set>

#include "artport/colours/screen_picture.h"
#include "artport/views/display_modes.h"
#include "tests/artport/artport_support.h"

namespace {

using artport::Rgb;

// The shared helper asks for colour and alpha separately, so `at` is called once for each and must
// give the same answer for the same pixel.
artport::RgbaPicture rgba(int width, int height,
                          const std::function<std::array<uint8_t, 4>(int, int)>& at) {
    return artport_test::rgba_picture(
        width, height,
        [&](int x, int y) {
            const auto p = at(x, y);
            return Rgb{p[0], p[1], p[2]};
        },
        [&](int x, int y) { return at(x, y)[3]; });
}

TEST(ScreenPicture, TransparentAndUncoveredPixelsAreColourZero) {
    // The right half is white as well, with alpha 10: if its colour were matched instead of its
    // alpha heeded, it would not come out as colour 0.
    const auto picture = rgba(10, 4, [](int x, int) -> std::array<uint8_t, 4> {
        return x < 5 ? std::array<uint8_t, 4>{255, 255, 255, 255}
                     : std::array<uint8_t, 4>{255, 255, 255, 10};
    });
    for (const int mode : {13, 17, 19}) {
        const auto screen =
            artport::put_on_screen(picture, *artport::find_mode(mode), {artport::Dither::none});
        ASSERT_TRUE(screen.ok()) << mode;
        const auto& c = screen.value().colours;
        // The colours cover the whole screen row by row, so a row is the mode's width, not the
        // picture's. The picture fills rows 0 to 3, which puts 5 * w below it.
        const std::size_t w = static_cast<std::size_t>(artport::find_mode(mode)->width);
        // White's number differs between modes, so it is checked through the palette.
        EXPECT_EQ(screen.value().palette[c[0]], (Rgb{255, 255, 255})) << mode;
        EXPECT_EQ(c[5], 0) << mode << ": transparent";
        EXPECT_EQ(c[5 * w], 0) << mode << ": below the picture";
        EXPECT_EQ(screen.value().palette[0], Rgb{}) << mode;
    }
}

TEST(ScreenPicture, Mode19KeepsUpTo256ColoursAndChoosesThemForMore) {
    const auto mode = *artport::find_mode(19);
    // 16 reds by 16 greens make exactly 256 colours, and the picture fills the screen, so no entry
    // is needed for uncovered pixels.
    const auto few = rgba(320, 200, [](int x, int y) -> std::array<uint8_t, 4> {
        return {static_cast<uint8_t>(x % 16 * 17), static_cast<uint8_t>(y % 16 * 17), 68, 255};
    });
    const auto kept = artport::put_on_screen(few, mode, {artport::Dither::none});
    ASSERT_TRUE(kept.ok());
    // The pixel at x 5, y 3 is 5 * 17 = 85 and 3 * 17 = 51. In six bits 51 is nearest to 13 (51 *
    // 63 / 255 = 12.6), which widens back to 52.
    EXPECT_EQ(kept.value().palette.size(), 256u);
    // 85, 51, 68 as the colour registers hold it: six bits a channel.
    EXPECT_EQ(kept.value().palette[kept.value().colours[320 * 3 + 5]], (Rgb{85, 52, 69}));

    // At 300 pixels wide, 20 columns of the screen stay uncovered, so colour 0 must be kept for
    // them among the 256.
    const auto many = rgba(300, 200, [](int x, int y) -> std::array<uint8_t, 4> {
        return {static_cast<uint8_t>(x * 255 / 299), static_cast<uint8_t>(y * 255 / 199),
                static_cast<uint8_t>((x + y) % 256), 255};
    });
    for (const auto dither : {artport::Dither::none, artport::Dither::diffuse}) {
        const auto chosen = artport::put_on_screen(many, mode, {dither});
        ASSERT_TRUE(chosen.ok()) << chosen.error();
        ASSERT_LE(chosen.value().palette.size(), 256u);
        EXPECT_EQ(chosen.value().palette[0], Rgb{}) << "colour 0 for the screen not covered";
        // Index 310 is in the first row, ten pixels past the picture's right edge.
        EXPECT_EQ(chosen.value().colours[310], 0);
        const Rgb top_left = chosen.value().palette[chosen.value().colours[0]];
        // The corner is pure black in the picture. Choosing colours and diffusing may shift it a
        // little, so it need only be dark.
        EXPECT_LT(top_left.r + top_left.g + top_left.b, 60);
    }
}

TEST(ScreenPicture, DiffusionMixesColoursAndPlainMatchingDoesNot) {
    const auto grey = rgba(64, 64, [](int, int) -> std::array<uint8_t, 4> {
        return {128, 128, 128, 255};
    });
    const auto mode = *artport::find_mode(17);
    const auto plain = artport::put_on_screen(grey, mode, {artport::Dither::none});
    const auto mixed = artport::put_on_screen(grey, mode, {artport::Dither::diffuse});
    ASSERT_TRUE(plain.ok() && mixed.ok());
    std::set<uint8_t> plain_colours, mixed_colours;
    int white = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            plain_colours.insert(plain.value().colours[static_cast<std::size_t>(y * 640 + x)]);
            const uint8_t c = mixed.value().colours[static_cast<std::size_t>(y * 640 + x)];
            mixed_colours.insert(c);
            // Mode 17 has only colours 0, black, and 1, white, so the sum counts the white pixels.
            white += c;
        }
    }
    EXPECT_EQ(plain_colours.size(), 1u);
    EXPECT_EQ(mixed_colours.size(), 2u);
    // 128 / 255 is about 0.502, so roughly 1850 to 2260 of the 4096 pixels may be white. The
    // margin leaves room for error lost at the edges.
    EXPECT_NEAR(white / 4096.0, 128 / 255.0, 0.05) << "as bright as the grey on the whole";
}

} // namespace
