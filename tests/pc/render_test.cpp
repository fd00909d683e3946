// The display as a picture: the screenshot of each mode read back with libpng (size, depth,
// colours, indices, pixel aspect), and the text modes drawn from 8 x 16 cells.
#include "pc/render.h"

#include <csetjmp>
#include <cstdio>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <vector>

#include "host/dumps.h"
#include "pc/bios.h"
#include "support/png_reader.h"
#include "support/test_machine.h"

namespace {

using Png = test::ReadPng;
using test::read_png;

// The 16 colours as the monitor shows them: levels 00, AA, 55 and FF; colour 6 is brown.
const pc::Rgb EGA_RGB[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Every graphics mode: the shot is the mode's pixels as indices into the mode's colours, with
// the pixel aspect that mode has on a 4:3 screen.
TEST(RenderTest, ShotOfEachModeHoldsItsPixelsColoursAndAspect) {
    // The aspect is pixels per unit across against down on a 4:3 screen. For 320 x 200 that is
    // 320/4 to 200/3, or 80 to 66.7, which reduces to 6:5; 640 x 350 gives 160 to 116.7, or 48:35.
    const struct {
        uint8_t mode;
        png_uint_32 width, height;
        int depth;
        size_t colours;
        png_uint_32 aspect_x, aspect_y;
    } cases[] = {
        {pc::MODE_EGA_320, 320, 200, 4, 16, 6, 5},   {pc::MODE_EGA_640, 640, 200, 4, 16, 12, 5},
        {pc::MODE_EGA_350, 640, 350, 4, 16, 48, 35}, {pc::MODE_MONO_480, 640, 480, 1, 2, 1, 1},
        {pc::MODE_VGA_256, 320, 200, 8, 256, 6, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int{c.mode});
        test::TempDir dir;
        test::TestMachine tm;
        auto& video = tm.pc.video;
        pc::bios::set_video_mode(tm.pc, c.mode);
        // The colour counts are powers of two, so one less is a mask that keeps the pattern inside
        // the palette: 15, 1 or 255.
        const auto mask = static_cast<int>(c.colours - 1);
        for (int y = 0; y < video.info().height; ++y) {
            for (int x = 0; x < video.info().width; ++x) {
                // The pattern changes from one pixel to the next both across and down, so a
                // shifted or swapped picture shows up. Pixel 2,1 gets 6 + 5 = 11; in the
                // two-colour mode the same sum makes a chessboard.
                video.set_pixel(x, y, static_cast<uint8_t>((x * 3 + y * 5) & mask));
            }
        }
        const std::string path = (dir / "shot.png").string();
        const auto written = host::write_shot(tm.pc, path);
        ASSERT_TRUE(written) << written.error();
        const Png png = read_png(path);
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        EXPECT_EQ(png.bit_depth, c.depth);
        EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(png.phys_x, c.aspect_x);
        EXPECT_EQ(png.phys_y, c.aspect_y);
        // The unit is unknown because the two numbers are a ratio and not a size in metres.
        EXPECT_EQ(png.phys_unit, PNG_RESOLUTION_UNKNOWN);
        // This one stops the test, since the checks below index the palette up to its last colour.
        ASSERT_EQ(png.palette.size(), c.colours);
        if (c.colours == 16) {
            for (size_t i = 0; i < 16; ++i) {
                EXPECT_EQ(png.palette[i], EGA_RGB[i]) << "colour " << i;
            }
        } else if (c.colours == 2) {
            EXPECT_EQ(png.palette[0], (pc::Rgb{0, 0, 0}));
            EXPECT_EQ(png.palette[1], (pc::Rgb{0xFF, 0xFF, 0xFF}));
        } else {
            EXPECT_EQ(png.palette[0x0F], (pc::Rgb{0xFF, 0xFF, 0xFF}));
            // Six bits widen to eight by repeating the top two bits at the bottom: 18h becomes 60h
            // | 1 = 61h, and 1Ch below becomes 70h | 1 = 71h.
            EXPECT_EQ(png.palette[0x17], (pc::Rgb{0x61, 0x61, 0x61})); // 18h in 6 bits
            EXPECT_EQ(png.palette[0x20], (pc::Rgb{0x00, 0x00, 0xFF})); // 00003Fh
            EXPECT_EQ(png.palette[0x68], (pc::Rgb{0x00, 0x00, 0x71})); // 00001Ch
            EXPECT_EQ(png.palette[0xFF], (pc::Rgb{0x00, 0x00, 0x00}));
        }
        // Five wrong pixels are enough to report; a picture shifted by one would otherwise fail
        // tens of thousands of times.
        int wrong = 0;
        for (int y = 0; y < video.info().height && wrong < 5; ++y) {
            for (int x = 0; x < video.info().width && wrong < 5; ++x) {
                // The expected value is read back from the adapter, so the file is compared with
                // what the display holds. The reader gives one byte per pixel whatever the depth
                // of the file.
                if (png.pixels[static_cast<size_t>(y) * png.width + x] != video.pixel(x, y)) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << "," << y;
                }
            }
        }
    }
}

// Mode 19 shows each DAC register as (v << 2) | (v >> 4) of its 6-bit values.
TEST(RenderTest, Mode19ColoursComeThroughTheDac) {
    test::TempDir dir;
    test::TestMachine tm;
    pc::bios::set_video_mode(tm.pc, pc::MODE_VGA_256);
    // 256 registers of three bytes, red, green and blue.
    std::vector<uint8_t> table(768);
    for (size_t i = 0; i < table.size(); ++i) {
        // 11 has no factor in common with 64, so all 64 levels occur. Register 1 gets 33, 44 and
        // 55, three different values that would expose swapped components.
        table[i] = static_cast<uint8_t>((i * 11) % 64);
    }
    // This has to follow the mode set, which loads the default colours over whatever the registers
    // held.
    pc::bios::set_dac_block(tm.pc, 0, 256, table);
    const std::string path = (dir / "dac.png").string();
    ASSERT_TRUE(host::write_shot(tm.pc, path));
    const Png png = read_png(path);
    ASSERT_EQ(png.palette.size(), 256u);
    auto level = [](uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); };
    for (size_t i = 0; i < 256; ++i) {
        const pc::Rgb expected{level(table[3 * i]), level(table[3 * i + 1]),
                               level(table[3 * i + 2])};
        EXPECT_EQ(png.palette[i], expected) << "register " << i;
    }
    // These three check the formula itself against the familiar levels: 2Ah gives A8h | 2 = AAh,
    // and 15h gives 54h | 1 = 55h.
    EXPECT_EQ(level(0x3F), 0xFF);
    EXPECT_EQ(level(0x2A), 0xAA);
    EXPECT_EQ(level(0x15), 0x55);
}

// Text modes: 640 x 400 from 8 x 16 cells, foreground and background from the attribute (bit 7
// blinks and is no background colour), and no cursor in the picture.
TEST(RenderTest, TextModesAreDrawnFrom8By16CellsWithoutTheCursor) {
    for (const uint8_t mode : {pc::MODE_TEXT_2, pc::MODE_TEXT_3}) {
        SCOPED_TRACE(testing::Message() << "mode " << int{mode});
        test::TempDir dir;
        test::TestMachine tm;
        auto& video = tm.pc.video;
        pc::bios::set_video_mode(tm.pc, mode);
        // The low four bits of the attribute are the foreground and bits 4 to 6 the background:
        // 1Eh is colour 14 on colour 1. The full block in the last cell shows foreground alone,
        // 12.
        video.cell(0, 0) = pc::Cell{'A', 0x1E};
        video.cell(24, 79) = pc::Cell{0xDB, 0x4C};
        // CEh has the blink bit set. Taken as part of the background it would give colour 12;
        // without it the cell is colour 4.
        video.cell(12, 40) = pc::Cell{' ', 0xCE};
        pc::bios::set_cursor(tm.pc, 12, 40);
        const std::string path = (dir / "text.png").string();
        ASSERT_TRUE(host::write_shot(tm.pc, path));
        const Png png = read_png(path);
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, 640u);
        EXPECT_EQ(png.height, 400u);
        EXPECT_EQ(png.bit_depth, 4);
        EXPECT_EQ(png.phys_x, 6u);
        EXPECT_EQ(png.phys_y, 5u);
        ASSERT_EQ(png.palette.size(), 16u);
        for (size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(png.palette[i], EGA_RGB[i]) << "colour " << i;
        }
        auto at = [&](int x, int y) { return png.pixels[static_cast<size_t>(y) * 640 + x]; };
        // The glyph comes from the machine's own font, so the loop tests placement and colours and
        // does not depend on the letter's shape.
        const auto glyph = tm.pc.fonts().glyph(16, 'A');
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Bit 7 of a glyph row is the leftmost pixel. Cell row 24, column 79 starts at
                // 632,384, and row 12, column 40 at 320,192.
                EXPECT_EQ(at(x, y), glyph[y] & (0x80 >> x) ? 0x0E : 0x01) << x << "," << y;
                EXPECT_EQ(at(632 + x, 384 + y), 0x0C);
                EXPECT_EQ(at(320 + x, 192 + y), 0x04); // the cursor's cell: background only
            }
        }
        EXPECT_EQ(at(8, 0), 0x00); // the next cell is blank in 07h
        // The pixel just above the last cell is still black, so the full block does not spill
        // upwards.
        EXPECT_EQ(at(639, 383), 0x00);
    }
}

TEST(RenderTest, CursorIsDrawnOnlyWhenAsked) {
    test::TestMachine tm;
    tm.pc.video.cell(3, 5) = pc::Cell{' ', 0x1E};
    pc::bios::set_cursor(tm.pc, 3, 5);
    // Both frames come from the same unchanged machine, which starts in a text mode, so the cursor
    // is the one thing that can differ.
    const pc::Frame without = pc::render_frame(tm.pc);
    const pc::Frame with = pc::render_frame(tm.pc, pc::CursorShown::yes);
    int differ = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (without.at(x, y) != with.at(x, y)) {
                ++differ;
                EXPECT_EQ(with.at(x, y), 0x0E); // the cell's foreground
                // Column 5 and row 3 cover x 40 to 47 and y 48 to 63; a changed pixel outside them
                // is an error.
                EXPECT_TRUE(x / 8 == 5 && y / 16 == 3) << x << "," << y;
            }
        }
    }
    // Without this check a renderer that ignored the request would pass, as the loop would find
    // nothing to compare.
    EXPECT_GT(differ, 0);
    // The cell's bottom line keeps background colour 1 in the frame without the cursor.
    EXPECT_EQ(without.at(5 * 8, 3 * 16 + 15), 0x01);
}

} // namespace
