// The 16-colour display's drawing of a PCX picture, looked at from the lines it reports: all of
// a sound picture, those the data completes of one cut short, none of one it refuses (with
// the reason, on a black screen); and video memory offsets that wrap at 64 KB as the display's
// do, never past the planes.
#include <gtest/gtest.h>

#include "artport/views/pcx_views.h"
#include "support/pcx_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each line one colour, so that a line of the screen tells which line of the picture it shows.
uint8_t line_colour(int, int y) {
    return static_cast<uint8_t>(y % 15 + 1);
}

Bytes with_u16(Bytes file, std::size_t at, uint16_t value) {
    file[at] = static_cast<uint8_t>(value);
    file[at + 1] = static_cast<uint8_t>(value >> 8);
    return file;
}

Bytes first(const Bytes& file, std::size_t size) {
    return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
}

bool line_is(const artport::IndexedPicture& screen, int y, uint8_t colour) {
    for (int x = 0; x < screen.width; ++x) {
        if (screen.at(x, y) != colour) {
            return false;
        }
    }
    return true;
}

// The lines the data completes are drawn, and the screen below them stays black.
TEST(EgaView, TheLinesDrawnAreTheLinesTheDataCompletes) {
    const auto& mode = *artport::find_mode(16);
    const Bytes whole = test::make_pcx_16(640, 350, 640, 350, line_colour);
    const struct {
        const char* label;
        Bytes file;
    } cases[] = {
        {"whole", whole},
        {"cut in the middle", first(whole, whole.size() / 2)},
        {"cut one byte short", first(whole, whole.size() - 1)},
        {"the header alone", first(whole, pcx::HEADER_SIZE)},
    };
    for (const auto& c : cases) {
        const auto drawing = artport::draw_ega(mode, c.file);
        ASSERT_TRUE(drawing.lines.ok()) << c.label << ": " << drawing.lines.error();
        const artport::LinesDrawn lines = drawing.lines.value();
        EXPECT_EQ(lines.wanted, 350) << c.label;
        EXPECT_EQ(lines.complete == lines.wanted, c.file.size() == whole.size()) << c.label;
        ASSERT_EQ(drawing.screen.width, 640) << c.label;
        ASSERT_EQ(drawing.screen.height, 350) << c.label;
        for (int y = 0; y < 350; ++y) {
            const uint8_t expected = y < lines.complete ? line_colour(0, y) : 0;
            ASSERT_TRUE(line_is(drawing.screen, y, expected)) << c.label << ", line " << y;
        }
    }
}

// A header the display refuses draws nothing; the reason is the display's.
TEST(EgaView, AHeaderTheDisplayRefusesLeavesTheScreenBlack) {
    const Bytes sound = test::make_pcx_16(320, 200, 320, 200, line_colour);
    Bytes five_planes = sound;
    five_planes[65] = 5;
    const struct {
        const char* label;
        Bytes file;
        const char* reason;
    } cases[] = {
        {"five planes", five_planes, "plane_count 5 is not 1 to 4"},
        {"lines of 81 bytes", with_u16(sound, 66, 81), "a scan line of 324 bytes"},
        {"v_res of 6400", with_u16(sound, 14, 6400), "v_res 6400 is 6400 or more"},
    };
    for (const auto& c : cases) {
        const auto drawing = artport::draw_ega(*artport::find_mode(13), c.file);
        ASSERT_FALSE(drawing.lines.ok()) << c.label;
        EXPECT_NE(drawing.lines.error().find(c.reason), std::string::npos)
            << c.label << ": " << drawing.lines.error();
        EXPECT_EQ(drawing.screen.pixels, Bytes(320 * 200, 0)) << c.label;
        EXPECT_EQ(drawing.screen.aspect_x, 6) << c.label;
        EXPECT_EQ(drawing.screen.aspect_y, 5) << c.label;
    }
}

// With h_res 65535 the lines lie 8191 bytes apart, so the offsets go round the 64 KB of each
// plane many times. Line 8 m starts 8 m bytes before the end and goes on at offset 0; the last
// of them to reach offset 0 with its 80 bytes is line 72, so the screen's first byte is its.
TEST(EgaView, VideoMemoryOffsetsWrapAt64KB) {
    const Bytes file = test::make_pcx_16(640, 350, 65535, 350, line_colour);
    const auto drawing = artport::draw_ega(*artport::find_mode(16), file);
    ASSERT_TRUE(drawing.lines.ok()) << drawing.lines.error();
    EXPECT_EQ(drawing.lines.value().complete, 350);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(drawing.screen.at(x, 0), line_colour(0, 72)) << "pixel " << x;
    }
}

} // namespace
