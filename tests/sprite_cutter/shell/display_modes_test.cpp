// Tests of the table of display modes: the keys that choose the modes, the picture sizes
// against the modes the display is set to, and the row every mode number finds, which decides
// the display, the selection and the kind of sprite file.
#include "sprite_cutter/shell/display_modes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "pc/video.h"
#include "sprite_cutter/core/text_screen.h"

namespace {

using sprite_cutter::display_mode_for_key;
using sprite_cutter::display_mode_of;
using sprite_cutter::display_modes;

TEST(DisplayModes, FunctionKeysThreeToSevenChooseTheFiveModes) {
    const struct {
        uint16_t key;
        int16_t mode;
    } keys[] = {{sprite_cutter::KEY_F3, 13},
                {sprite_cutter::KEY_F4, 14},
                {sprite_cutter::KEY_F5, 16},
                {sprite_cutter::KEY_F6, 17},
                {sprite_cutter::KEY_F7, 19}};
    for (const auto& k : keys) {
        const auto* row = display_mode_for_key(k.key);
        ASSERT_NE(row, nullptr) << k.mode;
        EXPECT_EQ(row->house.number, k.mode);
        EXPECT_EQ(&display_mode_of(k.mode), row) << "the row of a mode is its own";
    }
    for (const uint16_t key : {sprite_cutter::KEY_F1, sprite_cutter::KEY_F2, uint16_t{0x4200},
                               sprite_cutter::KEY_F10, uint16_t{'3'}}) {
        EXPECT_EQ(display_mode_for_key(key), nullptr) << std::hex << key;
    }
}

TEST(DisplayModes, PictureSizeIsTheScreenOfTheModeSet) {
    for (const auto& row : display_modes()) {
        const pc::ModeInfo info = pc::mode_info(row.house.bios_mode);
        EXPECT_EQ(info.mode, row.house.number);
        EXPECT_EQ(row.house.width, info.width) << row.house.number;
        EXPECT_EQ(row.house.height, info.height) << row.house.number;
        EXPECT_LE(row.house.box_size, row.house.height) << "the box fits the screen";
    }
}

// Every number counts as an EGA mode below 17, as mode 17 at 17 and as mode 19 above: the kind
// of sprite file follows the same rule.
TEST(DisplayModes, EveryNumberFindsTheRowOfItsSide) {
    for (int n = std::numeric_limits<int16_t>::min(); n <= std::numeric_limits<int16_t>::max();
         ++n) {
        const auto& row = display_mode_of(static_cast<int16_t>(n));
        const std::string extension = row.house.sprite.extension;
        if (n < 17) {
            ASSERT_LT(row.house.number, 17) << n;
            ASSERT_EQ(extension, ".spe") << n;
            ASSERT_EQ(row.house.sprite.size_bytes, 2048u) << n;
        } else if (n == 17) {
            ASSERT_EQ(extension, ".sph");
            ASSERT_EQ(row.house.sprite.size_bytes, 512u);
        } else {
            ASSERT_EQ(row.house.number, 19) << n;
            ASSERT_EQ(extension, ".spm") << n;
            ASSERT_EQ(row.house.sprite.size_bytes, 1024u) << n;
        }
    }
}

} // namespace
