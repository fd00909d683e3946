// artport with the sprite cutter itself, end to end and headless, in each of the five modes:
// a PNG in the mode's colours made into a PCX shows on the sprite cutter's screen as the PNG;
// artport's picture of that PCX is the sprite cutter's screenshot; a sprite captured there is
// the framed square, and the square made back into a sprite file is the same file.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/pcx_fixture.h"
#include "tests/artport/artport_support.h"

namespace {

using artport::Rgb;
using artport_test::box_side;
using artport_test::colours;
using artport_test::colours_of;
using artport_test::palette_of;

struct RoundTripCase {
    int mode;
    const char* sprite_extension;
    int box_x, box_y; // where "6 6 2 Right Down" leaves the box
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << "mode " << c.mode;
}

class ArtportThroughTheSpriteCutter : public testing::TestWithParam<RoundTripCase> {};

test::RunResult run_artport(const test::TempDir& dir, const std::vector<std::string>& args) {
    return test::run_executable(ARTPORT_EXE, args, dir.path());
}

TEST_P(ArtportThroughTheSpriteCutter, PngToPcxToSpriteCutterToSpriteAndBack) {
    const RoundTripCase c = GetParam();
    test::TempDir dir;
    const artport::IndexedPicture picture = artport_test::sample_picture(c.mode);
    artport_test::write_png(dir / "PIC.png", picture);
    const auto made =
        run_artport(dir, {"pcx", "PIC.png", "PIC.pcx", "--mode", std::to_string(c.mode)});
    ASSERT_EQ(made.status, 0) << made.err;

    const std::string keys = artport_test::mode_key(c.mode) +
                             " F1 \"PIC\" Enter Enter shot start.png 6 6 2 Right Down "
                             "shot framed.png Enter Space F2 \"SHIP\" Enter Space F10";
    const auto cut = test::run_executable(SPRIVOX_EXE, {"--headless", "--keys", keys}, dir.path());
    ASSERT_EQ(cut.status, 0) << cut.err;

    // The sprite cutter shows the PNG, pixel for pixel.
    const test::ReadPng start = test::read_png((dir / "start.png").string());
    ASSERT_TRUE(start.ok);
    ASSERT_EQ(start.width, static_cast<uint32_t>(picture.width));
    ASSERT_EQ(start.height, static_cast<uint32_t>(picture.height));
    const auto shown = artport_test::without_ring(start, c.mode, 0, 0);
    EXPECT_TRUE(colours(shown, palette_of(start)) == colours(picture.pixels, picture.palette));

    // artport's picture of the PCX is the screenshot: the same numbers, colours and depth.
    ASSERT_EQ(run_artport(dir, {"png", "PIC.pcx", "ours.png"}).status, 0);
    const test::ReadPng ours = test::read_png((dir / "ours.png").string());
    EXPECT_TRUE(ours.pixels == shown);
    EXPECT_TRUE(palette_of(ours) == palette_of(start));
    EXPECT_EQ(ours.bit_depth, start.bit_depth);

    // The capture as a PNG is the framed square.
    const std::string sprite = std::string("SHIP") + c.sprite_extension;
    std::vector<std::string> args{"png", sprite, "sprite.png"};
    if (c.mode == 19) {
        args.insert(args.end(), {"--palette", "PIC.p13"});
    }
    const auto drawn = run_artport(dir, args);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const test::ReadPng framed = test::read_png((dir / "framed.png").string());
    const int s = box_side(c.mode);
    const auto region =
        artport_test::square(framed.pixels, static_cast<int>(framed.width), c.box_x, c.box_y, s);
    const test::ReadPng sprite_png = test::read_png((dir / "sprite.png").string());
    ASSERT_EQ(sprite_png.width, static_cast<uint32_t>(s));
    EXPECT_TRUE(colours_of(sprite_png) == colours(region, palette_of(framed)));

    // The square back into a sprite file is the captured file, byte for byte.
    artport_test::write_png(dir / "region.png", {s, s, region, palette_of(framed), 1, 1});
    const std::string back = std::string("BACK") + c.sprite_extension;
    const auto packed = run_artport(dir, {"sprite", "region.png", back});
    ASSERT_EQ(packed.status, 0) << packed.err;
    EXPECT_EQ(test::read_file(dir / back), test::read_file(dir / sprite));
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, ArtportThroughTheSpriteCutter,
    testing::Values(RoundTripCase{13, ".spe", 33, 15}, RoundTripCase{14, ".spe", 33, 15},
                    RoundTripCase{16, ".spe", 33, 15}, RoundTripCase{17, ".sph", 17, 9},
                    RoundTripCase{19, ".spm", 17, 9}),
    [](const auto& test_case) { return "Mode" + std::to_string(test_case.param.mode); });

// A picture drawn in a game's colours, mapped to the game's palette file: each pixel takes the
// first number of its colour there (the game's palette holds one colour twice), and the sprite
// cutter, loading the palette file written beside the picture, shows the PNG's colours.
TEST(ArtportThroughTheSpriteCutterInAGamesColours, APictureInTheGamesColoursShowsInThem) {
    test::TempDir dir;
    std::vector<uint8_t> dac;
    for (int i = 0; i < 256; ++i) { // 256 distinct colours, then colour 9 again as 250
        dac.insert(dac.end(), {static_cast<uint8_t>(i * 37 % 64), static_cast<uint8_t>(i / 64 * 21),
                               static_cast<uint8_t>((i * 23 + 7) % 64)});
    }
    std::copy_n(dac.begin() + 9 * 3, 3, dac.begin() + 250 * 3);
    test::write_file(dir / "GAME.p13", dac);
    const artport::Palette game = artport::palette_from_dac(dac.data());
    // The PNG's palette is the game's reversed, so its numbers are not the game's.
    artport::Palette reversed(game.rbegin(), game.rend());
    artport::IndexedPicture picture{320, 200, {}, reversed, 6, 5};
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int number = (x / 8 + y / 10 * 40) % 256; // every colour, 250 among them
            picture.pixels.push_back(static_cast<uint8_t>(255 - number));
        }
    }
    artport_test::write_png(dir / "PIC.png", picture);
    const auto made =
        run_artport(dir, {"pcx", "PIC.png", "PIC.pcx", "--mode", "19", "--palette", "GAME.p13"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(test::read_bytes(dir / "PIC.p13"), dac);

    const auto cut = test::run_executable(
        SPRIVOX_EXE,
        {"--headless", "--keys", "F7 F1 \"PIC\" Enter Enter shot shot.png Esc Space F10"},
        dir.path());
    ASSERT_EQ(cut.status, 0) << cut.err;
    const test::ReadPng shot = test::read_png((dir / "shot.png").string());
    ASSERT_TRUE(shot.ok);
    const auto shown = artport_test::without_ring(shot, 19, 0, 0);
    EXPECT_TRUE(colours(shown, palette_of(shot)) == colours(picture.pixels, picture.palette));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Rgb colour = reversed[picture.pixels[i]];
        const auto first = std::find(game.begin(), game.end(), colour) - game.begin();
        ASSERT_EQ(shown[i], first) << "pixel " << i;
    }
}

// Pictures the displays draw in their own way, each shown by artport exactly as the sprite
// cutter's screen shows it.
struct OddPicture {
    const char* label;
    int mode;
    std::vector<uint8_t> file;
    bool palette_beside; // mode 19: a palette file PIC.p13 of the sample's colours
};

std::vector<uint8_t> with_header_field(std::vector<uint8_t> file, std::size_t at, uint16_t value) {
    file[at] = static_cast<uint8_t>(value);
    file[at + 1] = static_cast<uint8_t>(value >> 8);
    return file;
}

std::vector<uint8_t> with_byte(std::vector<uint8_t> file, std::size_t at, uint8_t value) {
    file[at] = value;
    return file;
}

std::vector<uint8_t> cut(std::vector<uint8_t> file, std::size_t size) {
    file.resize(size);
    return file;
}

std::vector<OddPicture> odd_pictures() {
    auto pattern = [](int x, int y) {
        return static_cast<uint8_t>((x / 3 + y * 7 + (x ^ y)) & 15);
    };
    const auto for_16 = test::make_pcx_16(640, 350, 640, 350, pattern);
    const auto for_13 = test::make_pcx_16(320, 200, 320, 200, pattern);
    // One byte of FFh (a run of 63) repeated: runs that go past the end of every line.
    std::vector<uint8_t> runs(for_16.begin(), for_16.begin() + 128);
    for (int i = 0; i < 4000; ++i) {
        runs.insert(runs.end(), {0xFF, static_cast<uint8_t>(i * 37), 0xC0, 0x41});
    }
    // 350 lines of 320 bytes, each byte a run of one, each line after 100 counts of 0, which
    // draw nothing: longer than twice the picture, and still drawn whole.
    std::vector<uint8_t> padded(for_16.begin(), for_16.begin() + 128);
    for (int line = 0; line < 350; ++line) {
        for (int pair = 0; pair < 100; ++pair) {
            padded.insert(padded.end(), {0xC0, 0x00});
        }
        for (int i = 0; i < 320; ++i) {
            padded.insert(padded.end(), {0xC1, static_cast<uint8_t>(line * 7 + i * 13)});
        }
    }
    return {
        {"picture_of_mode_16_in_mode_13", 13, for_16, false},
        {"picture_of_mode_13_in_mode_16", 16, for_13, false},
        {"picture_cut_short", 16, cut(for_16, 9000), false},
        {"lines_0_bytes_long", 16, with_header_field(for_16, 66, 0), false},
        // The four plane lines of each scan line read as four lines of one plane.
        {"one_plane_picture", 16, with_byte(for_16, 65, 1), false},
        {"runs_past_lines_16", 16, runs, false},
        {"runs_past_lines_17", 17, runs, false},
        {"runs_past_lines_19", 19, runs, true},
        {"mode_19_without_palette", 19, runs, false},
        {"counts_of_0_between_lines_16", 16, padded, false},
        {"counts_of_0_between_lines_17", 17, padded, false},
        {"counts_of_0_between_lines_19", 19, padded, true},
    };
}

void PrintTo(const OddPicture& c, std::ostream* os) {
    *os << c.label << " in mode " << c.mode;
}

class OddPictureShot : public testing::TestWithParam<OddPicture> {};

TEST_P(OddPictureShot, ArtportShowsWhatTheSpriteCutterShows) {
    const OddPicture& c = GetParam();
    test::TempDir dir;
    test::write_file(dir / "PIC.pcx", c.file);
    if (c.palette_beside) {
        const auto palette = samples::palette_256();
        test::write_file(dir / "PIC.p13", std::vector<uint8_t>(palette.begin(), palette.end()));
    }
    const std::string keys =
        artport_test::mode_key(c.mode) + " F1 \"PIC\" Enter Enter shot shot.png Esc Space F10";
    const auto run = test::run_executable(SPRIVOX_EXE, {"--headless", "--keys", keys}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const test::ReadPng shot = test::read_png((dir / "shot.png").string());
    ASSERT_TRUE(shot.ok);
    const auto made = test::run_executable(
        ARTPORT_EXE, {"png", "PIC.pcx", "ours.png", "--mode", std::to_string(c.mode)}, dir.path());
    ASSERT_EQ(made.status, 0) << made.err;
    const test::ReadPng ours = test::read_png((dir / "ours.png").string());
    EXPECT_TRUE(ours.pixels == artport_test::without_ring(shot, c.mode, 0, 0));
    EXPECT_TRUE(palette_of(ours) == palette_of(shot));
}

INSTANTIATE_TEST_SUITE_P(Table, OddPictureShot, testing::ValuesIn(odd_pictures()),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

} // namespace
