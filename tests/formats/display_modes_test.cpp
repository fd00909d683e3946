// Tests of the house's table of display modes: each row against the screen the modelled PC
// makes of its BIOS mode, the lists of mode numbers the messages are made of, and the look-ups
// of numbers that are no mode's.
#include "formats/display_modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "pc/video.h"

namespace {

using formats::DISPLAY_MODES;
using formats::DisplayMode;
using formats::ModeKind;

// After the mode set the screen is the row's size: its far corner takes a pixel, the pixels
// just beyond it take none, and a pixel keeps as many bits of its colour as the row's colours
// need.
TEST(HouseDisplayModes, EachModeSetMakesTheRowsScreen) {
    pc::Video video;
    for (const DisplayMode& row : DISPLAY_MODES) {
        SCOPED_TRACE(row.number);
        video.set_mode(row.bios_mode);
        ASSERT_EQ(video.mode(), row.bios_mode);
        EXPECT_NE(video.info().kind, pc::ModeKind::text);
        EXPECT_EQ(video.info().width, row.width);
        EXPECT_EQ(video.info().height, row.height);
        const int right = row.width - 1;
        const int bottom = row.height - 1;
        video.set_pixel(right, bottom, 0xFF);
        EXPECT_EQ(video.pixel(right, bottom), row.colours() - 1);
        video.set_pixel(row.width, bottom, 0xFF);
        video.set_pixel(right, row.height, 0xFF);
        EXPECT_EQ(video.pixel(row.width, bottom), 0);
        EXPECT_EQ(video.pixel(right, row.height), 0);
        EXPECT_EQ(video.pixel(right - 1, bottom), 0) << "one pixel set, not a byte";
    }
}

// A 256-colour mode loads colours into the whole DAC; the others only into its first 16.
TEST(HouseDisplayModes, EachModeSetLoadsTheRowsColours) {
    pc::Video video;
    for (const DisplayMode& row : DISPLAY_MODES) {
        SCOPED_TRACE(row.number);
        video.set_mode(row.bios_mode);
        const auto& dac = video.dac();
        const auto lit = [](const pc::Dac6& c) { return c.red || c.green || c.blue; };
        EXPECT_EQ(std::any_of(dac.begin() + 16, dac.end(), lit), row.colours() == 256);
    }
}

// The text grid of a graphics mode is the screen in the BIOS's 8-pixel-wide cells.
TEST(HouseDisplayModes, TextGridFillsTheScreen) {
    for (const DisplayMode& row : DISPLAY_MODES) {
        const pc::ModeInfo info = pc::mode_info(row.bios_mode);
        EXPECT_EQ(info.text_columns * 8, row.width) << row.number;
        EXPECT_EQ(info.text_rows * info.cell_height, row.height) << row.number;
    }
}

// The sprite file of a mode is its box as the mode's memory holds it.
TEST(HouseDisplayModes, SpriteFileHoldsTheBox) {
    const struct {
        int number;
        const char* extension;
        std::size_t size_bytes;
    } expected[] = {{13, ".spe", 2048},
                    {14, ".spe", 2048},
                    {16, ".spe", 2048},
                    {17, ".sph", 512},
                    {19, ".spm", 1024}};
    ASSERT_EQ(std::size(expected), DISPLAY_MODES.size());
    for (const auto& e : expected) {
        const DisplayMode* row = formats::find_mode(e.number);
        ASSERT_NE(row, nullptr) << e.number;
        EXPECT_STREQ(row->sprite.extension, e.extension);
        EXPECT_EQ(row->sprite.size_bytes, e.size_bytes) << e.number;
        EXPECT_TRUE(formats::saving(e.extension)(*row));
    }
}

TEST(HouseDisplayModes, MessagesListTheNumbersInTheTablesOrder) {
    EXPECT_EQ(formats::mode_numbers(), "13, 14, 16, 17 or 19");
    EXPECT_EQ(
        formats::mode_numbers([](const DisplayMode& m) { return m.kind == ModeKind::planar; }),
        "13, 14 or 16");
    EXPECT_EQ(formats::mode_numbers([](const DisplayMode& m) { return m.number > 16; }),
              "17 or 19");
    EXPECT_EQ(formats::mode_numbers(formats::saving(".spm")), "19");
    EXPECT_EQ(formats::mode_numbers([](const DisplayMode&) { return false; }), "");
}

// Numbers between, around and far from the rows, and BIOS modes that are text modes or no
// mode at all, find nothing; each row is found by its own number and its BIOS mode.
TEST(HouseDisplayModes, NumbersThatAreNoModesFindNothing) {
    for (const int number : {0, -1, -13, 1, 3, 12, 15, 18, 20, 0x113, 256 + 13, 1 << 30}) {
        EXPECT_EQ(formats::find_mode(number), nullptr) << number;
    }
    for (const int bios_mode : {0x00, 0x02, 0x03, 0x04, 0x12, 0x14, 0xFF}) {
        const auto mode = static_cast<uint8_t>(bios_mode);
        EXPECT_EQ(formats::find_bios_mode(mode), nullptr) << bios_mode;
        EXPECT_EQ(pc::mode_info(mode).kind, pc::ModeKind::text) << bios_mode;
    }
    for (const DisplayMode& row : DISPLAY_MODES) {
        EXPECT_EQ(formats::find_mode(row.number), &row);
        EXPECT_EQ(formats::find_bios_mode(row.bios_mode), &row);
    }
}

} // namespace
