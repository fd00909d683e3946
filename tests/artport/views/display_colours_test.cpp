// The 6-bit to 8-bit steps undo each other for every value the colour registers hold, and each
// mode's palette holds the colours its screenshots show.
#include <gtest/gtest.h>

#include "artport/views/display_colours.h"
#include "artport/views/display_modes.h"

namespace {

TEST(DisplayColours, SixBitValuesSurviveEightBits) {
    for (uint8_t v = 0; v < 64; ++v) {
        EXPECT_EQ(artport::dac_from_8bit(artport::dac_to_8bit(v)), v);
    }
}

TEST(DisplayColours, ModePalettesAreTheScreenshotColours) {
    const auto ega = artport::mode_palette(*artport::find_mode(16));
    ASSERT_EQ(ega.size(), 16u);
    EXPECT_EQ(ega[6], (artport::Rgb{170, 85, 0}));
    EXPECT_EQ(ega[9], (artport::Rgb{85, 85, 255}));
    EXPECT_EQ(artport::mode_palette(*artport::find_mode(17)).size(), 2u);
    EXPECT_EQ(artport::mode_palette(*artport::find_mode(19))[31], (artport::Rgb{255, 255, 255}));
}

} // namespace
