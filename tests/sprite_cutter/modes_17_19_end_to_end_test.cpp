// The sprite cutter end to end in modes 17 and 19, headless, on pictures written by PCX tools
// from outside the project: a two-colour 640 x 480 file from netpbm's ppmtopcx and a
// 256-colour 320 x 200 file from ImageMagick, with a palette file made here from that file's
// own palette. The screen must show what the tools' own readers decode, and the saved .sph and
// .spm files must hold the framed square.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pc/render.h"
#include "support/netpbm.h"
#include "support/png_reader.h"
#include "support/screen_fixtures.h"
#include "support/test_machine.h"

namespace {

using pc::Rgb;
using test::read_ppm;
using Picture = test::PpmPicture;

// Runs the tool found at `tool` in dir; with `output`, what it writes goes to that file.
void run_tool(const std::string& tool, const std::vector<std::string>& args,
              const test::TempDir& dir, const std::string& output = "") {
    const auto run = test::run_executable(tool, args, dir.path());
    ASSERT_EQ(run.status, 0) << tool << ": " << run.err;
    if (!output.empty()) {
        test::write_file(dir / output, run.out);
    }
}

uint16_t word_at(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// Counts the pixels whose index, the ring taken off with toggle, is not the one wanted.
int wrong_pixels(const test::ReadPng& shot, int box_x, int box_y, int s, uint8_t toggle,
                 const std::function<uint8_t(int, int)>& wanted) {
    int wrong = 0;
    for (int y = 0; y < static_cast<int>(shot.height); ++y) {
        for (int x = 0; x < static_cast<int>(shot.width); ++x) {
            const uint8_t ring = test::on_ring(x, y, box_x, box_y, s) ? toggle : 0;
            wrong += (shot.at(uint32_t(x), uint32_t(y)) ^ ring) != wanted(x, y) ? 1 : 0;
        }
    }
    return wrong;
}

std::string run_sprivox(const test::TempDir& dir, const std::string& keys) {
    const auto run = test::run_executable(SPRIVOX_EXE, {"--headless", "--keys", keys}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    return run.err;
}

TEST(Modes17And19EndToEnd, TwoColourPictureFromNetpbmShowsAndSavesAsSph) {
    const auto tools = test::find_pcx_tools();
    if (!tools) {
        GTEST_SKIP() << tools.error();
    }
    const auto& [ppmtopcx, pcxtoppm] = tools.value();
    test::TempDir dir;
    auto colour = [](int x, int y) {
        const bool white = ((x / 5) ^ (y / 3) ^ ((x * y) >> 6)) & 1;
        return white ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    };
    test::write_file(dir / "pic.ppm", test::write_ppm(640, 480, colour));
    ASSERT_NO_FATAL_FAILURE(run_tool(ppmtopcx, {"-quiet", "pic.ppm"}, dir, "pic.pcx"));
    ASSERT_NO_FATAL_FAILURE(run_tool(pcxtoppm, {"-quiet", "pic.pcx"}, dir, "back.ppm"));
    const std::string pcx = test::read_file(dir / "pic.pcx");
    ASSERT_GT(pcx.size(), 128u);
    ASSERT_EQ(pcx[65], 1) << "one plane";
    ASSERT_EQ(pcx[3], 1) << "one bit per pixel";
    ASSERT_EQ(word_at(pcx, 66), 80) << "bytes per line";
    // The display takes a set bit as colour 1, white: the tool must have put black first.
    ASSERT_EQ(pcx.substr(16, 6), std::string("\0\0\0\xFF\xFF\xFF", 6));
    const Picture decoded = read_ppm(test::read_file(dir / "back.ppm"));
    ASSERT_EQ(decoded.width, 640);
    ASSERT_EQ(decoded.height, 480);
    auto bit = [&](int x, int y) { return static_cast<uint8_t>(decoded.at(x, y).r != 0); };

    run_sprivox(dir, "F6 F1 \"pic\" Enter Enter shot start.png 6 6 6 2 2 Right Down "
                     "shot moved.png Enter Space F2 \"SHIP\" Enter Space F10");
    const auto start = test::read_png((dir / "start.png").string());
    ASSERT_TRUE(start.ok);
    ASSERT_EQ(start.width, 640u);
    ASSERT_EQ(start.height, 480u);
    ASSERT_EQ(start.palette[1], (pc::Rgb{255, 255, 255}));
    EXPECT_EQ(wrong_pixels(start, 0, 0, 64, 1, bit), 0);
    const auto moved = test::read_png((dir / "moved.png").string());
    EXPECT_EQ(wrong_pixels(moved, 25, 17, 64, 1, bit), 0);

    std::string want(512, '\0');
    for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 64; ++c) {
            want[8 * r + c / 8] |= static_cast<char>(bit(25 + c, 17 + r) << (7 - c % 8));
        }
    }
    EXPECT_EQ(test::read_file(dir / "SHIP.sph"), want);
}

TEST(Modes17And19EndToEnd, TwoHundredFiftySixColourPictureFromImageMagickShowsAndSavesAsSpm) {
    const auto convert = test::find_tool(test::imagemagick_convert());
    if (!convert) {
        GTEST_SKIP() << test::missing_tool(test::imagemagick_convert());
    }
    test::TempDir dir;
    // 240 colours, told apart by their red alone; none is black, which pads the tool's palette.
    auto colour = [](int x, int y) {
        const int k = ((x / 4) * 3 + (y / 5) * 7 + x * y / 97) % 240;
        return Rgb{static_cast<uint8_t>(k + 8), static_cast<uint8_t>(k * 5),
                   static_cast<uint8_t>(255 - k)};
    };
    test::write_file(dir / "pic.ppm", test::write_ppm(320, 200, colour));
    ASSERT_NO_FATAL_FAILURE(
        run_tool(*convert, {"pic.ppm", "-type", "Palette", "PCX:pic.pcx"}, dir));
    ASSERT_NO_FATAL_FAILURE(run_tool(*convert, {"pic.pcx", "ppm:back.ppm"}, dir));
    const std::string pcx = test::read_file(dir / "pic.pcx");
    ASSERT_GT(pcx.size(), 128u + 769u);
    ASSERT_EQ(pcx[65], 1) << "one plane";
    ASSERT_EQ(pcx[3], 8) << "eight bits per pixel";
    ASSERT_EQ(word_at(pcx, 66), 320) << "bytes per line";
    const std::string palette = pcx.substr(pcx.size() - 768);
    ASSERT_EQ(pcx[pcx.size() - 769], '\x0C') << "the palette block's marker";

    // The palette file: the tool's 8-bit palette as 6-bit colour register values.
    std::string p13(768, '\0');
    std::map<Rgb, int> index_of;
    for (int i = 0; i < 256; ++i) {
        const Rgb rgb{static_cast<uint8_t>(palette[3 * i]),
                      static_cast<uint8_t>(palette[3 * i + 1]),
                      static_cast<uint8_t>(palette[3 * i + 2])};
        for (int k = 0; k < 3; ++k) {
            p13[3 * i + k] = static_cast<char>(static_cast<uint8_t>(palette[3 * i + k]) >> 2);
        }
        index_of.emplace(rgb, i);
    }
    test::write_file(dir / "PIC.P13", p13);
    const Picture decoded = read_ppm(test::read_file(dir / "back.ppm"));
    ASSERT_EQ(decoded.width, 320);
    ASSERT_EQ(decoded.height, 200);
    auto index = [&](int x, int y) {
        const auto found = index_of.find(decoded.at(x, y));
        return found == index_of.end() ? uint8_t{0} : static_cast<uint8_t>(found->second);
    };
    for (const Rgb& rgb : decoded.pixels) {
        ASSERT_TRUE(index_of.count(rgb)) << "every decoded colour is in the palette";
    }

    run_sprivox(dir, "F7 F1 \"pic\" Enter Enter shot start.png 6 6 3 Right Down "
                     "shot moved.png Enter Space F2 \"SHIP\" Enter Space F10");
    const auto start = test::read_png((dir / "start.png").string());
    ASSERT_TRUE(start.ok);
    ASSERT_EQ(start.width, 320u);
    ASSERT_EQ(start.height, 200u);
    ASSERT_EQ(start.palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        const pc::Rgb want{pc::dac_to_8bit(static_cast<uint8_t>(p13[3 * i])),
                           pc::dac_to_8bit(static_cast<uint8_t>(p13[3 * i + 1])),
                           pc::dac_to_8bit(static_cast<uint8_t>(p13[3 * i + 2]))};
        ASSERT_EQ(start.palette[i], want) << "colour " << i;
    }
    EXPECT_EQ(wrong_pixels(start, 0, 0, 32, 0x0F, index), 0);
    const auto moved = test::read_png((dir / "moved.png").string());
    EXPECT_EQ(wrong_pixels(moved, 25, 9, 32, 0x0F, index), 0);

    std::string want(1024, '\0');
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            want[32 * r + c] = static_cast<char>(index(25 + c, 9 + r));
        }
    }
    EXPECT_EQ(test::read_file(dir / "SHIP.spm"), want);
}

} // namespace
