// artport's view of the display-mode table: the colours a mode set gives each mode, a palette
// file's 6-bit values as 8-bit colours, and the words that name a mode.
#include <gtest/gtest.h>

#include <array>

#include "artport/views/display_modes.h"

namespace {

using artport::Rgb;

TEST(DisplayModes, ModePalettesAreTheScreenshotColours) {
    const auto ega = artport::mode_palette(*artport::find_mode(16));
    ASSERT_EQ(ega.size(), 16u);
    EXPECT_EQ(ega[6], (Rgb{170, 85, 0}));
    EXPECT_EQ(ega[9], (Rgb{85, 85, 255}));
    EXPECT_EQ(artport::mode_palette(*artport::find_mode(17)),
              (artport::Palette{{0, 0, 0}, {255, 255, 255}}));
    EXPECT_EQ(artport::mode_palette(*artport::find_mode(19))[31], (Rgb{255, 255, 255}));
}

// Every mode's palette has as many colours as the mode shows, and the three planar modes
// share theirs.
TEST(DisplayModes, EachModeHasAColourForEachNumberItShows) {
    for (const auto& mode : artport::DISPLAY_MODES) {
        const auto palette = artport::mode_palette(mode);
        EXPECT_EQ(palette.size(), static_cast<std::size_t>(mode.colours())) << mode.number;
        EXPECT_EQ(palette[0], Rgb{}) << mode.number << ": colour 0 is black";
    }
    EXPECT_EQ(artport::mode_palette(*artport::find_mode(13)),
              artport::mode_palette(*artport::find_mode(14)));
    EXPECT_EQ(artport::mode_palette(*artport::find_mode(13)),
              artport::mode_palette(*artport::find_mode(16)));
}

// Only the low six bits of a palette file's byte count, as in the colour registers: a value
// of 40h or more reads as the value less 40h, 80h, C0h.
TEST(DisplayModes, APaletteFileCountsTheLowSixBitsOfEachValue) {
    std::array<uint8_t, 768> table{};
    const struct {
        std::size_t colour;
        std::array<uint8_t, 3> values;
        Rgb shown;
    } cases[] = {
        {0, {0, 0, 0}, {0, 0, 0}},
        {1, {63, 32, 1}, {255, 130, 4}},
        {2, {0x40, 0x7F, 0xFF}, {0, 255, 255}},
        {3, {0x41, 0x80, 0xC2}, {4, 0, 8}},
        {255, {21, 42, 63}, {85, 170, 255}},
    };
    for (const auto& c : cases) {
        std::copy(c.values.begin(), c.values.end(), table.begin() + 3 * c.colour);
    }
    const auto palette = artport::palette_from_dac(table.data());
    ASSERT_EQ(palette.size(), 256u);
    for (const auto& c : cases) {
        EXPECT_EQ(palette[c.colour], c.shown) << "colour " << c.colour;
    }
}

TEST(DisplayModes, EachModeIsDescribedByItsNumberScreenAndColours) {
    const struct {
        int mode;
        const char* words;
    } cases[] = {
        {13, "mode 13 (320 x 200, 16 colours)"},  {14, "mode 14 (640 x 200, 16 colours)"},
        {16, "mode 16 (640 x 350, 16 colours)"},  {17, "mode 17 (640 x 480, 2 colours)"},
        {19, "mode 19 (320 x 200, 256 colours)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(artport::describe_mode(*artport::find_mode(c.mode)), c.words);
    }
}

} // namespace
