// One picture end to end, headless, in each output mode: a CGA screen dump made here
// converted by imgconv with "i", "o", "m", "c" and "f"; the PCX file decoded by netpbm's
// pcxtoppm; the same file loaded by sprivox in the same mode, its screen shot, a square
// captured and saved as a sprite file; each compared with the picture the CGA pixels and the
// colour map give. And a name typed again after Esc in the input prompt.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/dialog_support.h"
#include "support/netpbm.h"
#include "support/png_reader.h"
#include "support/screen_fixtures.h"
#include "support/test_machine.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A failing row of a table is named by its label.
using test::operator<<;

// The CGA picture: all four colours, no two neighbours or rows alike for long.
int cga_colour(int x, int y) {
    return (x / 3 + y / 2 + (x * y) / 7 + (x ^ y)) & 3;
}

// "c 2 6": CGA colour 2 becomes EGA colour 6, the one whose palette entry is 170, 170, 0.
constexpr std::array<uint8_t, 4> COLOUR_MAP = {0, 3, 6, 15};

// The header palette of the converter's files, as 0xRRGGBB.
constexpr std::array<uint32_t, 16> HEADER_RGB = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAAAA00, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The picture as a CGA screen dump: seven bytes of header, then the screen memory.
Bytes cga_dump() {
    return test::join({{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}, test::cga_image(cga_colour)});
}

struct ModeRow {
    std::string label;
    int mode;
    std::string sprivox_key;
    int width, height; // of the screen
};

// The EGA colour of a screen pixel in the mode: mode 13 pixel for pixel, the others two
// across, mode 16 turning every four CGA lines into seven screen lines (0 0 1 1 2 2 3).
uint8_t screen_colour(const ModeRow& row, int x, int y) {
    const int cga_x = row.mode == 13 ? x : x / 2;
    constexpr int group[7] = {0, 0, 1, 1, 2, 2, 3};
    const int cga_y = row.mode == 16 ? 4 * (y / 7) + group[y % 7] : y;
    return COLOUR_MAP[cga_colour(cga_x, cga_y)];
}

// The colour of a pixel of the file's picture, 640 pixels across in every mode: in mode 13
// each file line holds two screen lines side by side, and the lines after the first 100
// hold the black video memory below the picture.
uint8_t file_colour(const ModeRow& row, int x, int y) {
    if (row.mode != 13) {
        return screen_colour(row, x, y);
    }
    return y < 100 ? screen_colour(row, x % 320, 2 * y + x / 320) : 0;
}

// The 2048 bytes of a capture of the top-left square.
std::string expected_sprite(const ModeRow& row) {
    return test::ega_sprite([&](int x, int y) { return screen_colour(row, x, y); });
}

class ConverterEndToEnd : public testing::TestWithParam<ModeRow> {};

TEST_P(ConverterEndToEnd, ConvertedPictureLoadsInTheSpriteCutterAsDrawn) {
    const ModeRow& row = GetParam();
    test::TempDir dir;
    test::write_file(dir / "pic.cga", cga_dump());
    const std::string convert = "i \"pic.cga\" Enter o \"out.x\" Enter m \"" +
                                std::to_string(row.mode) +
                                "\" Enter c 2 \"6\" Enter q f q state end.txt";
    const auto converted =
        test::run_executable(IMGCONV_EXE, {"--headless", "--keys", convert}, dir.path());
    ASSERT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(test::read_file(dir / "end.txt"), "mode 2\ncursor 0 0\nbells 0\n");
    ASSERT_TRUE(std::filesystem::exists(dir / "out.pcx"));

    const std::string load = row.sprivox_key + " F1 \"out\" Enter Enter shot shown.png Enter "
                                               "Space F2 \"SHIP\" Enter Space F10";
    const auto loaded =
        test::run_executable(SPRIVOX_EXE, {"--headless", "--keys", load}, dir.path());
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    const auto shot = test::read_png((dir / "shown.png").string());
    ASSERT_TRUE(shot.ok);
    ASSERT_EQ(shot.width, static_cast<uint32_t>(row.width));
    ASSERT_EQ(shot.height, static_cast<uint32_t>(row.height));
    int wrong = 0;
    for (int y = 0; y < row.height; ++y) {
        for (int x = 0; x < row.width; ++x) {
            // The box at the top-left corner rings the square with exclusive-ored pixels.
            const uint8_t colour = screen_colour(row, x, y);
            const uint8_t want = test::on_ring(x, y, 0, 0, 64) ? colour ^ 15 : colour;
            wrong += shot.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) != want ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels of the sprite cutter's screen";
    EXPECT_EQ(test::read_file(dir / "SHIP.spe"), expected_sprite(row));

    const auto pcxtoppm = test::find_tool(test::netpbm_tool("pcxtoppm"));
    if (!pcxtoppm) {
        GTEST_SKIP() << test::missing_tool(test::netpbm_tool("pcxtoppm"));
    }
    const auto decoded = test::run_executable(*pcxtoppm, {"out.pcx"}, dir.path());
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const auto picture = test::read_ppm(decoded.out);
    const int width = picture.width, height = picture.height;
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, row.mode == 16 ? 350 : 200);
    ASSERT_EQ(picture.pixels.size(), static_cast<size_t>(width * height));
    wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            wrong += picture.at(x, y) != test::rgb_of(HEADER_RGB[file_colour(row, x, y)]) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels as pcxtoppm decodes the file";
}

INSTANTIATE_TEST_SUITE_P(Modes, ConverterEndToEnd,
                         testing::Values(ModeRow{"Mode13", 13, "F3", 320, 200},
                                         ModeRow{"Mode14", 14, "F4", 640, 200},
                                         ModeRow{"Mode16", 16, "F5", 640, 350}),
                         test::CaseName());

// Esc in a name prompt gives up the name typed so far. The session after it is the session of
// the name typed plainly: the same file converted, the same screens, but for the echo of the
// name typed again, which the line input put on the row below the prompt, under the name's
// first character, to the right of the menu; as any echo below the prompt row, it stays there
// until the screen is drawn anew.
TEST(ConverterNamePrompt, EscStartsTheNameAgain) {
    struct Session {
        test::TempDir dir;
        test::ReadPng named, redrawn;
    };
    auto run = [](Session& s, const std::string& name_keys) {
        test::write_file(s.dir / "SPACE.CGA", cga_dump());
        const std::string keys =
            "i " + name_keys + " shot named.png o \"out\" Enter f shot redrawn.png q";
        const auto ran =
            test::run_executable(IMGCONV_EXE, {"--headless", "--keys", keys}, s.dir.path());
        ASSERT_EQ(ran.status, 0) << ran.err;
        s.named = test::read_png((s.dir / "named.png").string());
        s.redrawn = test::read_png((s.dir / "redrawn.png").string());
        ASSERT_TRUE(s.named.ok && s.redrawn.ok);
    };
    Session esc, plain;
    ASSERT_NO_FATAL_FAILURE(run(esc, R"("SPA" Esc "SPACE.CGA" Enter)"));
    ASSERT_NO_FATAL_FAILURE(run(plain, R"("SPACE.CGA" Enter)"));
    ASSERT_TRUE(std::filesystem::exists(esc.dir / "out.pcx")) << "SPACE.CGA was not taken";
    EXPECT_EQ(test::read_file(esc.dir / "out.pcx"), test::read_file(plain.dir / "out.pcx"));
    EXPECT_EQ(esc.redrawn.pixels, plain.redrawn.pixels);

    // The prompt "File to convert = " is at (8, 30): the name starts in column 48.
    constexpr uint32_t ROW_LINES = 14, ECHO_ROW = 9, ECHO_COLUMN = 48;
    const std::string name = "SPACE.CGA";
    int outside_echo = 0, in_echo = 0;
    for (uint32_t y = 0; y < 350; ++y) {
        for (uint32_t x = 0; x < 640; ++x) {
            if (esc.named.at(x, y) == plain.named.at(x, y)) {
                continue;
            }
            const bool echo = y / ROW_LINES == ECHO_ROW && x / 8 >= ECHO_COLUMN &&
                              x / 8 < ECHO_COLUMN + name.size();
            ++(echo ? in_echo : outside_echo);
        }
    }
    EXPECT_EQ(outside_echo, 0) << "pixels differing from the plain session's screen";
    EXPECT_GT(in_echo, 0) << "the name typed again is echoed on the row below the prompt";
}

} // namespace
