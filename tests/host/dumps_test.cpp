// The screenshots beyond `shot`: the 4:3 picture of `shot43` for people to look at, and the
// screenshot key's numbered files, which never overwrite a file.
#include "host/dumps.h"
#include "host/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "support/pcx_fixture.h"
#include "support/png_reader.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// A failed read leaves ok false and the picture empty. at() checks no range, so callers test ok
// and the size first.
struct RgbRead {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // Gives 0xRRGGBB from rows packed without padding: in a picture 4 wide, pixel (2, 1) starts at
    // byte (1 * 4 + 2) * 3 = 18.
    uint32_t at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
    }
};

RgbRead read_rgb_png(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    RgbRead out;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return out;
    }
    // The file's own format has to be noted before the next line asks for RGB. libpng converts a
    // palette picture without complaint, so only this tells that the file was stored as plain RGB.
    const bool rgb = image.format == PNG_FORMAT_RGB;
    image.format = PNG_FORMAT_RGB;
    // The size follows from the format set above, 3 bytes a pixel here: 1280 x 960 needs 3686400.
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed end to end, which at() counts on.
    out.ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0 && rgb;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}

// The mask keeps the result within the 16 colours of the PCX: (4, 1) gives 12 + 5 + 5 = 22, and so
// colour 6.
uint8_t picture_colour(int x, int y) {
    return static_cast<uint8_t>((x * 3 + y * 5 + (x ^ y)) & 15);
}

// Mode 14's flat lines and mode 16's: both come out 1280 x 960, each display pixel's middle in
// its own colour.
TEST(Shot43, WritesThe43PictureAsRgbWithEveryDisplayPixelInItsColour) {
    // 640 goes into 1280 exactly twice, but 960 rows make 4.8 to a line of 200 and about 2.74 to a
    // line of 350, so both modes test uneven rows.
    const struct {
        const char* key;
        int width, height;
    } modes[] = {{"F4", 640, 200}, {"F5", 640, 350}};
    for (const auto& mode : modes) {
        test::TempDir dir;
        test::write_file(dir / "pic.pcx", test::make_pcx_16(mode.width, mode.height, mode.width,
                                                            mode.height, picture_colour));
        // No key stands between the two dump words, so both files show the same screen.
        const auto run = test::run_executable(
            SPRIVOX_EXE,
            {"--headless", "--keys",
             std::string(mode.key) + " F1 \"PIC\" Enter Enter shot true.png shot43 look.png"},
            dir.path());
        // The script runs out while the program still waits for a key, which ends the run with 2.
        // A failed dump ends with 2 as well, so the files themselves are checked next.
        EXPECT_EQ(run.status, 2) << run.err;
        const auto shot = test::read_png((dir / "true.png").string());
        const auto look = read_rgb_png(dir / "look.png");
        ASSERT_TRUE(shot.ok && look.ok) << mode.key;
        ASSERT_EQ(shot.width, static_cast<uint32_t>(mode.width));
        ASSERT_EQ(look.width, host::SHOT_43_WIDTH);
        ASSERT_EQ(look.height, host::SHOT_43_HEIGHT);
        long wrong = 0;
        for (int sy = 0; sy < mode.height; ++sy) {
            for (int sx = 0; sx < mode.width; ++sx) {
                const int x = (2 * sx + 1) * look.width / (2 * mode.width);
                const int y = (2 * sy + 1) * look.height / (2 * mode.height);
                const pc::Rgb c =
                    shot.palette[shot.at(static_cast<uint32_t>(sx), static_cast<uint32_t>(sy))];
                // Mismatches are counted, so a bad picture gives one failure and not up to 224000.
                wrong += look.at(x, y) != (uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
            }
        }
        EXPECT_EQ(wrong, 0) << mode.key;
    }
}

pc::Frame small_frame() {
    pc::Frame frame;
    frame.width = 4;
    frame.height = 2;
    frame.pixels = {0, 1, 2, 3, 3, 2, 1, 0};
    frame.palette[1] = pc::Rgb{10, 20, 30};
    return frame;
}

TEST(NextShot, TakesTheFirstFreeNameAndLeavesEveryFileThere) {
    test::TempDir dir;
    // The names given to write_next_shot have no folder, so they land in the current one. Declared
    // after dir, this is destroyed before the folder is.
    const test::CurrentFolder in(dir.path());
    test::write_file(dir / "sprivox-0001.png", std::string("mine"));
    test::write_file(dir / "sprivox-0003.png", std::string("mine too"));
    const pc::Frame frame = small_frame();
    const auto first = host::write_next_shot(frame, "sprivox");
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first.value(), "sprivox-0002.png");
    const auto second = host::write_next_shot(frame, "sprivox");
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(second.value(), "sprivox-0004.png");
    // A link that leads nowhere holds its name too: it is neither followed nor replaced.
    std::filesystem::create_symlink("nowhere.png", dir / "sprivox-0005.png");
    const auto third = host::write_next_shot(frame, "sprivox");
    ASSERT_TRUE(third) << third.error();
    EXPECT_EQ(third.value(), "sprivox-0006.png");
    // is_symlink looks at the name itself, while exists follows the link: a write through it would
    // have made nowhere.png.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "sprivox-0005.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere.png"));
    EXPECT_EQ(test::read_file(dir / "sprivox-0001.png"), "mine");
    EXPECT_EQ(test::read_file(dir / "sprivox-0003.png"), "mine too");
    // The same PNG as `shot` writes.
    ASSERT_TRUE(host::write_png((dir / "shot.png").string(), frame));
    EXPECT_EQ(test::read_file(dir / "sprivox-0002.png"), test::read_file(dir / "shot.png"));
}

// A frame that cannot be a PNG takes no name: nothing is left behind.
TEST(NextShot, AFrameThatCannotBeWrittenLeavesNoFile) {
    test::TempDir dir;
    const test::CurrentFolder in(dir.path());
    pc::Frame frame = small_frame();
    // The pixels and the size stay good, so the palette alone is the reason for the refusal.
    frame.palette_size = 0;
    const auto written = host::write_next_shot(frame, "sprivox");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("a palette of 0 colours"), std::string::npos) << written.error();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The name's start may hold a folder. When that is missing, the error names the first number
// tried.
TEST(NextShot, AFileThatCannotBeMadeGivesTheNameAndTheReason) {
    test::TempDir dir;
    const test::CurrentFolder in(dir.path());
    const auto written = host::write_next_shot(small_frame(), "no folder/imgconv");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("no folder/imgconv-0001.png: No such file or directory"),
              std::string::npos)
        << written.error();
}

} // namespace
