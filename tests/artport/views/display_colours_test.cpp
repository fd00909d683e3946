// The 6-bit to 8-bit steps undo each other for every value the colour registers hold.
#include <gtest/gtest.h>

#include "artport/views/display_colours.h"

namespace {

TEST(DisplayColours, SixBitValuesSurviveEightBits) {
    for (uint8_t v = 0; v < 64; ++v) {
        EXPECT_EQ(artport::dac_from_8bit(artport::dac_to_8bit(v)), v);
    }
}

} // namespace
