// A picture written by a PCX tool from outside the project: a 16-colour, four-plane file from
// netpbm's ppmtopcx shows on the sprite cutter's screen exactly as netpbm's pcxtoppm decodes it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "support/png_reader.h"
#include "support/test_machine.h"

namespace {

constexpr std::array<uint32_t, 16> EGA_RGB = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

std::string ppm(int width, int height, const std::function<uint8_t(int, int)>& colour) {
    std::string out = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = EGA_RGB[colour(x, y)];
            out += static_cast<char>(rgb >> 16);
            out += static_cast<char>((rgb >> 8) & 0xFF);
            out += static_cast<char>(rgb & 0xFF);
        }
    }
    return out;
}

// The pixels of a binary PPM as 0xRRGGBB, after its three header numbers.
std::vector<uint32_t> ppm_pixels(const std::string& text, int& width, int& height) {
    size_t at = 2;
    auto number = [&] {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        size_t used = 0;
        const int n = std::stoi(text.substr(at), &used);
        at += used;
        return n;
    };
    width = number();
    height = number();
    number();
    ++at;
    std::vector<uint32_t> pixels;
    for (; at + 2 < text.size() + 0 && pixels.size() < static_cast<size_t>(width) * height;
         at += 3) {
        pixels.push_back(static_cast<uint32_t>(static_cast<uint8_t>(text[at])) << 16 |
                         static_cast<uint32_t>(static_cast<uint8_t>(text[at + 1])) << 8 |
                         static_cast<uint8_t>(text[at + 2]));
    }
    return pixels;
}

bool have(const char* tool) {
    return test::run_executable("/bin/sh", {"-c", std::string("command -v ") + tool}, ".").status ==
           0;
}

TEST(PcxInterop, OutsideFourPlanePictureShowsAsOutsideDecoderReadsIt) {
    if (!have("ppmtopcx") || !have("pcxtoppm")) {
        GTEST_SKIP() << "netpbm is not installed";
    }
    test::TempDir dir;
    auto colour = [](int x, int y) {
        return static_cast<uint8_t>(((x / 3) ^ (y / 2) ^ (x * y)) & 15);
    };
    test::write_file(dir / "pic.ppm", ppm(640, 350, colour));
    test::write_file(dir / "pal.ppm",
                     ppm(16, 1, [](int x, int) { return static_cast<uint8_t>(x); }));
    const auto made = test::run_executable(
        "/bin/sh", {"-c", "ppmtopcx -quiet -palette=pal.ppm -planes=4 pic.ppm > pic.pcx"},
        dir.path());
    ASSERT_EQ(made.status, 0) << made.err;
    // Name the screen the picture was made for, as the painting program would.
    std::string pcx = test::read_file(dir / "pic.pcx");
    ASSERT_GT(pcx.size(), 128u);
    ASSERT_EQ(pcx[65], 4) << "four planes";
    pcx[12] = static_cast<char>(640 & 0xFF);
    pcx[13] = static_cast<char>(640 >> 8);
    pcx[14] = static_cast<char>(350 & 0xFF);
    pcx[15] = static_cast<char>(350 >> 8);
    test::write_file(dir / "pic.pcx", pcx);
    ASSERT_EQ(
        test::run_executable("/bin/sh", {"-c", "pcxtoppm -quiet pic.pcx > back.ppm"}, dir.path())
            .status,
        0);

    const auto run = test::run_executable(
        SPRIVOX_EXE,
        {"--headless", "--keys", "F5 F1 \"pic\" Enter Enter shot pic.png Esc Space F10"},
        dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto shot = test::read_png((dir / "pic.png").string());
    ASSERT_TRUE(shot.ok);
    int width = 0, height = 0;
    const auto decoded = ppm_pixels(test::read_file(dir / "back.ppm"), width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 350);
    int wrong = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            // The selection box at the top-left corner inverts its ring: the right column 64
            // and the bottom row 64.
            const bool ring = (x == 64 && y <= 64) || (y == 64 && x < 64);
            const uint8_t index = ring ? shot.at(x, y) ^ 15 : shot.at(x, y);
            wrong += EGA_RGB[index] != decoded[static_cast<size_t>(y) * 640 + x] ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
