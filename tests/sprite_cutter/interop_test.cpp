// A picture written by a PCX tool from outside the project: a 16-colour, four-plane file from
// netpbm's ppmtopcx shows on the sprite cutter's screen exactly as netpbm's pcxtoppm decodes it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "support/netpbm.h"
#include "support/png_reader.h"
#include "support/test_machine.h"

namespace {

TEST(PcxInterop, OutsideFourPlanePictureShowsAsOutsideDecoderReadsIt) {
    const auto tools = test::find_pcx_tools();
    if (!tools) {
        GTEST_SKIP() << tools.error();
    }
    const auto& [ppmtopcx, pcxtoppm] = tools.value();
    test::TempDir dir;
    auto colour = [](int x, int y) {
        return static_cast<uint8_t>(((x / 3) ^ (y / 2) ^ (x * y)) & 15);
    };
    test::write_file(dir / "pic.ppm", test::write_ppm(640, 350, [&](int x, int y) {
                         return test::rgb_of(test::EGA_RGB[colour(x, y)]);
                     }));
    test::write_file(dir / "pal.ppm", test::write_ppm(16, 1, [](int x, int) {
                         return test::rgb_of(test::EGA_RGB[x]);
                     }));
    const auto made = test::run_executable(
        ppmtopcx, {"-quiet", "-palette=pal.ppm", "-planes=4", "pic.ppm"}, dir.path());
    ASSERT_EQ(made.status, 0) << made.err;
    // Name the screen the picture was made for, as the painting program would.
    std::string pcx = made.out;
    ASSERT_GT(pcx.size(), 128u);
    ASSERT_EQ(pcx[65], 4) << "four planes";
    pcx[12] = static_cast<char>(640 & 0xFF);
    pcx[13] = static_cast<char>(640 >> 8);
    pcx[14] = static_cast<char>(350 & 0xFF);
    pcx[15] = static_cast<char>(350 >> 8);
    test::write_file(dir / "pic.pcx", pcx);
    const auto back = test::run_executable(pcxtoppm, {"-quiet", "pic.pcx"}, dir.path());
    ASSERT_EQ(back.status, 0) << back.err;

    const auto run = test::run_executable(
        SPRIVOX_EXE,
        {"--headless", "--keys", "F5 F1 \"pic\" Enter Enter shot pic.png Esc Space F10"},
        dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto shot = test::read_png((dir / "pic.png").string());
    ASSERT_TRUE(shot.ok);
    const auto decoded = test::read_ppm(back.out);
    ASSERT_EQ(decoded.width, 640);
    ASSERT_EQ(decoded.height, 350);
    int wrong = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The selection box at the top-left corner inverts its ring: the right column 64
            // and the bottom row 64.
            const bool ring = (x == 64 && y <= 64) || (y == 64 && x < 64);
            const uint8_t index = ring ? shot.at(x, y) ^ 15 : shot.at(x, y);
            wrong += test::rgb_of(test::EGA_RGB[index]) != decoded.at(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
