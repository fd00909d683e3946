// Screenshots read back with libpng: the indices, palette, depth and pixel aspect survive,
// and a path or frame that cannot be written gives an error instead of a file.
#include "host/png_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <vector>

#include "support/png_reader.h"

namespace {

using test::read_png;
using test::ReadPng;

// A frame of all the colours bit_depth bits number, whose pixels run through every index of
// its palette in a pattern that differs from row to row, and whose palette keeps red, green
// and blue apart.
pc::Frame pattern_frame(int width, int height, int bit_depth) {
    pc::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.palette_size = 1 << bit_depth;
    for (int i = 0; i < frame.palette_size; ++i) {
        frame.palette[static_cast<size_t>(i)] = {
            static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)};
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.pixels.push_back(static_cast<uint8_t>((x * 5 + y * 3) % frame.palette_size));
        }
    }
    return frame;
}

class PngWriterTest : public testing::Test {
protected:
    void SetUp() override {
        std::string name = (std::filesystem::temp_directory_path() / "png_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string file(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

// Widths that end a row inside a byte catch packing faults; aspects as the modes use them. The
// depth follows the palette: 2 colours in 1 bit, 16 in 4, 256 in 8.
TEST_F(PngWriterTest, IndicesPaletteDepthAndAspectReadBack) {
    const struct {
        int width, height, bit_depth, aspect_x, aspect_y;
    } cases[] = {
        {11, 3, 1, 1, 1}, {8, 2, 1, 5, 6}, {5, 4, 4, 6, 5},
        {16, 3, 4, 1, 1}, {3, 3, 8, 6, 5}, {256, 2, 8, 5, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << ", depth " << c.bit_depth);
        pc::Frame frame = pattern_frame(c.width, c.height, c.bit_depth);
        frame.aspect_x = c.aspect_x;
        frame.aspect_y = c.aspect_y;
        const auto written = host::write_png(file("shot.png"), frame);
        ASSERT_TRUE(written) << written.error();

        const ReadPng png = read_png(file("shot.png"));
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, static_cast<png_uint_32>(c.width));
        EXPECT_EQ(png.height, static_cast<png_uint_32>(c.height));
        EXPECT_EQ(png.bit_depth, c.bit_depth);
        EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(png.pixels, frame.pixels);
        ASSERT_EQ(png.palette.size(), static_cast<size_t>(frame.palette_size));
        for (size_t i = 0; i < png.palette.size(); ++i) {
            const pc::Rgb read = png.palette[i];
            EXPECT_EQ(read, frame.palette[i]) << "palette entry " << i;
        }
        ASSERT_TRUE(png.has_phys);
        EXPECT_EQ(png.phys_x, static_cast<png_uint_32>(c.aspect_x));
        EXPECT_EQ(png.phys_y, static_cast<png_uint_32>(c.aspect_y));
        EXPECT_EQ(png.phys_unit, PNG_RESOLUTION_UNKNOWN);
    }
}

// A palette between the display's sizes is written whole, in the fewest bits that number it.
TEST_F(PngWriterTest, PaletteShorterThanTheDepthAllows) {
    const struct { int colours, depth; } cases[] = {{1, 1}, {3, 4}, {17, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colours << " colours");
        pc::Frame frame = pattern_frame(4, 1, c.depth);
        frame.palette_size = c.colours;
        const auto middle = static_cast<uint8_t>(c.colours / 2);
        frame.pixels = {0, middle, static_cast<uint8_t>(c.colours - 1), middle};
        ASSERT_TRUE(host::write_png(file("short.png"), frame));
        const ReadPng png = read_png(file("short.png"));
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.bit_depth, c.depth);
        EXPECT_EQ(png.palette.size(), static_cast<size_t>(c.colours));
        EXPECT_EQ(png.pixels, frame.pixels);
    }
}

TEST_F(PngWriterTest, PathInAMissingFolderNamesPathAndReason) {
    const std::string path = file("no-such-folder/shot.png");
    const auto written = host::write_png(path, pattern_frame(4, 4, 4));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "cannot write " + path + ": " + std::strerror(ENOENT));
}

TEST_F(PngWriterTest, PathThatIsAFolderGivesAnError) {
    const auto written = host::write_png(dir_.string(), pattern_frame(4, 4, 4));
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find(dir_.string()), std::string::npos) << written.error();
}

// Frames whose fields contradict each other are refused before the file is opened, so an
// earlier screenshot of the same name survives.
TEST_F(PngWriterTest, InconsistentFrameIsRefusedAndTheOldFileKept) {
    const pc::Frame good = pattern_frame(4, 2, 4);
    std::vector<pc::Frame> bad(7, good);
    bad[0].pixels.pop_back();  // fewer pixels than width x height
    bad[1].pixels[3] = 16;     // an index outside the palette
    bad[2].palette_size = 257; // more colours than a palette holds
    bad[3].palette_size = 0;   // no colours at all
    bad[4].width = 0;          // an empty picture
    bad[4].pixels.clear();     //
    bad[5].aspect_y = 0;       // no pixel aspect
    bad[6].palette_size = 2;   // indices 2..15 used with 2 colours
    ASSERT_TRUE(host::write_png(file("kept.png"), good));
    const auto before = std::filesystem::file_size(file("kept.png"));
    for (size_t i = 0; i < bad.size(); ++i) {
        const auto written = host::write_png(file("kept.png"), bad[i]);
        EXPECT_FALSE(written) << "case " << i;
        EXPECT_EQ(std::filesystem::file_size(file("kept.png")), before) << "case " << i;
    }
    EXPECT_EQ(read_png(file("kept.png")).pixels, good.pixels);
}

// libpng refuses a width beyond its limit through its error handler; that must come back
// as an error, with nothing leaked (the sanitizer checks).
TEST_F(PngWriterTest, LibpngErrorComesBackAsAnError) {
    pc::Frame frame = pattern_frame(1, 1, 8);
    frame.width = 2'000'000;
    frame.pixels.assign(2'000'000, 1);
    const auto written = host::write_png(file("wide.png"), frame);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().rfind("cannot write " + file("wide.png") + ": ", 0), 0u)
        << written.error();
}

// A device that is always full fails either in libpng's writes (a large picture) or only
// when the stream is closed (a small one); both must be reported.
TEST_F(PngWriterTest, FullDiskIsReportedForLargeAndSmallPictures) {
    const char* full = "/dev/full";
    if (access(full, W_OK) != 0) {
        GTEST_SKIP() << "no always-full device";
    }
    for (const int side : {4, 400}) {
        pc::Frame frame = pattern_frame(side, side, 8);
        for (size_t i = 0; i < frame.pixels.size(); ++i) {
            frame.pixels[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
        }
        const auto written = host::write_png(full, frame);
        ASSERT_FALSE(written) << side;
        EXPECT_EQ(written.error(), std::string("cannot write /dev/full: ") + std::strerror(ENOSPC));
    }
}

} // namespace
