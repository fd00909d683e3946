// The conversion of CGA pictures made here, as screen dumps and packed pictures, into each
// EGA output mode, checked pixel by pixel against the CGA picture and the colour map; the
// packed pairs; the colour example; the line pattern of mode 16; what a second, shorter file
// leaves from the first; and the files that cannot be read.
#include "converter/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "converter/answers.h"
#include "converter/converter.h"
#include "support/dialog_support.h"
#include "support/screen_fixtures.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Colour = std::function<int(int x, int y)>; // a CGA colour 0-3 for each pixel

// A failing row of a table is named by its label.
using test::operator<<;

using test::cga_image;

Bytes screen_dump(const Bytes& image, const Bytes& header) {
    Bytes file = header;
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// "p", "q", then (count, value) for runs of 1 to 254 bytes and (255, count) for zeros, then 0.
Bytes packed(const Bytes& image) {
    Bytes file{'p', 'q'};
    for (size_t at = 0; at < image.size();) {
        const uint8_t value = image[at];
        size_t count = 1;
        while (count < (value == 0 ? 255u : 254u) && at + count < image.size() &&
               image[at + count] == value) {
            ++count;
        }
        file.push_back(value == 0 ? 255 : static_cast<uint8_t>(count));
        file.push_back(value == 0 ? static_cast<uint8_t>(count) : value);
        at += count;
    }
    file.push_back(0);
    return file;
}

// The CGA line each screen line of the mode shows: mode 16 turns every four CGA lines into
// seven screen lines, 0 0 1 1 2 2 3.
int cga_line_of(int mode, int screen_line) {
    if (mode != 16) {
        return screen_line;
    }
    constexpr int group[7] = {0, 0, 1, 1, 2, 2, 3};
    return 4 * (screen_line / 7) + group[screen_line % 7];
}

int screen_height(int mode) {
    return mode == 16 ? 350 : 200;
}
int screen_width(int mode) {
    return mode == 13 ? 320 : 640;
}

// A converter whose input is the file given, in its own folder.
struct Conversion {
    Conversion(const Bytes& file, int16_t mode, std::array<uint8_t, 4> colour_map = {0, 1, 2, 3})
        : in(dir.path()), app(tm.pc) {
        test::write_file(dir / "pic.cga", file);
        converter::set_name(app.input_name, "pic.cga");
        app.output_mode = mode;
        app.colour_map = colour_map;
    }
    test::TempDir dir;
    test::CurrentFolder in;
    test::TestMachine tm;
    converter::Converter app;
};

// The pixels that differ from the colour map's colours of the CGA picture.
int pixels_wrong(const pc::Machine& pc, int mode, const Colour& colour,
                 const std::array<uint8_t, 4>& colour_map) {
    int wrong = 0;
    for (int y = 0; y < screen_height(mode); ++y) {
        for (int x = 0; x < screen_width(mode); ++x) {
            const int cga_x = mode == 13 ? x : x / 2;
            const uint8_t want = colour_map[colour(cga_x, cga_line_of(mode, y))] & 0x0F;
            wrong += pc.video.pixel(x, y) != want ? 1 : 0;
        }
    }
    return wrong;
}

// --- Whole pictures ----------------------------------------------------------------------

int fine_picture(int x, int y) {
    return (x ^ (y * 3) ^ (x / 5)) & 3;
}
// Runs of 16 pixels, so the packed form stays within the pairs that are read.
int coarse_picture(int x, int y) {
    return (x / 16 + y / 3 + (y & x / 64)) & 3;
}

struct PictureRow {
    std::string label;
    int16_t mode;
    bool pack;
    Bytes dump_header; // any seven bytes: they are never looked at
    int (*colour)(int, int);
};

class WholePicture : public testing::TestWithParam<PictureRow> {};

TEST_P(WholePicture, ShowsEveryPixelInTheColourOfItsMapEntry) {
    const PictureRow& row = GetParam();
    const Bytes image = cga_image(row.colour);
    const Bytes file = row.pack ? packed(image) : screen_dump(image, row.dump_header);
    ASSERT_TRUE(row.pack ? file.size() <= 16194 : file.size() == 16391);
    const std::array<uint8_t, 4> map = {9, 2, 0x1C, 7}; // each plane in its own pattern
    Conversion c(file, row.mode, map);
    const int free_descriptor = test::lowest_free_descriptor();
    ASSERT_TRUE(converter::convert_picture(c.app));
    EXPECT_EQ(test::lowest_free_descriptor(), free_descriptor) << "the file is closed";
    EXPECT_EQ(c.tm.pc.video.mode(), row.mode);
    EXPECT_EQ(c.app.picture_height, screen_height(row.mode));
    EXPECT_EQ(pixels_wrong(c.tm.pc, row.mode, row.colour, map), 0);
    EXPECT_EQ(c.tm.pc.video.map_mask(), 0) << "no plane is left enabled";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WholePicture,
    testing::Values(
        PictureRow{"Dump13", 13, false, {0xFD, 0, 0xB8, 0, 0, 0, 0x40}, fine_picture},
        PictureRow{"Dump14", 14, false, {0xFD, 0, 0xB8, 0, 0, 0, 0x40}, fine_picture},
        PictureRow{"Dump16", 16, false, {0xFD, 0, 0xB8, 0, 0, 0, 0x40}, fine_picture},
        // Only "p" then "q" makes a packed picture.
        PictureRow{"DumpStartingWithP", 16, false, {'p', 'Q', 1, 2, 3, 4, 5}, fine_picture},
        PictureRow{"DumpStartingWithQP", 14, false, {'q', 'p', 0, 0, 0, 0, 0}, fine_picture},
        PictureRow{"Packed13", 13, true, {}, coarse_picture},
        PictureRow{"Packed14", 14, true, {}, coarse_picture},
        PictureRow{"Packed16", 16, true, {}, coarse_picture}),
    test::CaseName());

struct ColourExampleRow {
    std::string label;
    int16_t mode;
    std::vector<uint8_t> first_pixels;
};

class ColourExample : public testing::TestWithParam<ColourExampleRow> {};

// CGA byte E4h holds the pixels 3, 2, 1, 0; the initial map gives them white, magenta, cyan
// and black.
TEST_P(ColourExample, ByteE4hWithTheInitialMap) {
    const ColourExampleRow& row = GetParam();
    Conversion c(screen_dump(Bytes(16384, 0xE4), Bytes(7, 0)), row.mode, {0, 3, 5, 15});
    ASSERT_TRUE(converter::convert_picture(c.app));
    const int last = screen_height(row.mode) - 1;
    for (size_t x = 0; x < row.first_pixels.size(); ++x) {
        EXPECT_EQ(c.tm.pc.video.pixel(static_cast<int>(x), 0), row.first_pixels[x]) << "x " << x;
        EXPECT_EQ(c.tm.pc.video.pixel(static_cast<int>(x), last), row.first_pixels[x]) << "x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ColourExample,
    testing::Values(ColourExampleRow{"Mode13", 13, {15, 5, 3, 0, 15}},
                    ColourExampleRow{"Mode14", 14, {15, 15, 5, 5, 3, 3, 0, 0, 15}},
                    ColourExampleRow{"Mode16", 16, {15, 15, 5, 5, 3, 3, 0, 0, 15}}),
    test::CaseName());

// Each CGA line carries its own number in its first byte, so each screen line says which
// CGA line it shows.
TEST(LinePattern, EachModeShowsTheCgaLinesInItsOrder) {
    const Colour numbered = [](int x, int y) { return x < 4 ? y >> (6 - 2 * x) & 3 : 0; };
    for (const int16_t mode : {int16_t{13}, int16_t{14}, int16_t{16}}) {
        Conversion c(screen_dump(cga_image(numbered), Bytes(7, 0)), mode);
        ASSERT_TRUE(converter::convert_picture(c.app));
        const int step = mode == 13 ? 1 : 2;
        for (int y = 0; y < screen_height(mode); ++y) {
            int shown = 0;
            for (int p = 0; p < 4; ++p) {
                shown = shown << 2 | c.tm.pc.video.pixel(p * step, y);
            }
            ASSERT_EQ(shown, cga_line_of(mode, y)) << "mode " << mode << ", screen line " << y;
        }
    }
    // Mode 16 in the words of its pattern: lines 0-1 show CGA line 0, 2-3 line 1, 4-5 line 2,
    // 6 line 3; the last CGA line once, on screen line 349.
    std::vector<int> shown;
    for (const int y : {0, 1, 2, 3, 4, 5, 6, 7, 346, 347, 348, 349}) {
        shown.push_back(cga_line_of(16, y));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 4, 197, 198, 198, 199}));
}

// --- The packed pairs (their unpacking: tests/formats/cga_screen_test.cpp) ----------------

TEST(PackedInput, APictureOfMoreThan17000BytesConvertsItsFirstLines) {
    Bytes file{'p', 'q'};
    for (int i = 0; i < 100; ++i) {
        file.insert(file.end(), {254, 0xFF});
    }
    file.push_back(0);
    Conversion c(file, 13, {0, 0, 0, 12});
    ASSERT_TRUE(converter::convert_picture(c.app));
    EXPECT_EQ(c.tm.pc.video.pixel(0, 0), 12);
    EXPECT_EQ(c.tm.pc.video.pixel(319, 199), 12);
}

// --- Buffers kept from one conversion to the next ------------------------------------------

// The first picture's image bytes count up, so a shift shows.
TEST(SecondConversion, AShorterFileShowsWhatTheFirstLeftBeyondItsEnd) {
    Bytes first(16384);
    for (size_t i = 0; i < first.size(); ++i) {
        first[i] = static_cast<uint8_t>(i % 251);
    }
    Conversion c(screen_dump(first, Bytes(7, 0)), 13);
    ASSERT_TRUE(converter::convert_picture(c.app));
    // Second: only the header and CGA line 0, all colour 3.
    Bytes second(7, 0);
    second.insert(second.end(), 80, 0xFF);
    test::write_file(c.dir / "short.cga", second);
    converter::set_name(c.app.input_name, "short.cga");
    ASSERT_TRUE(converter::convert_picture(c.app));

    // Past the short file's 87 bytes the file buffer still holds the first image, which the
    // dump's seven-byte header moves seven bytes to the front.
    auto image_byte = [&](int y, int column) {
        return y == 0 ? 0xFF : first[(y % 2) * 8192 + (y / 2) * 80 + column + 7];
    };
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int want = image_byte(y, x / 4) >> (6 - 2 * (x % 4)) & 3;
            wrong += c.tm.pc.video.pixel(x, y) != want ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// --- Files that cannot be read -------------------------------------------------------------

struct UnreadableRow {
    std::string label;
    std::string input_name; // "-" leaves it unset
};

class UnreadableFile : public testing::TestWithParam<UnreadableRow> {};

TEST_P(UnreadableFile, ConvertsNothingAndChangesNothing) {
    Conversion c(Bytes(16391, 0x55), 14);
    fs::create_directory(c.dir / "folder");
    c.app.file_buffer.fill(0x11);
    c.app.picture_buffer.fill(0x22);
    c.app.picture_height = 123;
    if (GetParam().input_name == "-") {
        c.app.input_name = converter::NameField{' '};
    } else {
        converter::set_name(c.app.input_name, GetParam().input_name);
    }
    const int free_descriptor = test::lowest_free_descriptor();
    EXPECT_FALSE(converter::convert_picture(c.app));
    EXPECT_EQ(test::lowest_free_descriptor(), free_descriptor) << "no file is left open";
    EXPECT_EQ(c.tm.pc.video.mode(), pc::MODE_TEXT_3) << "the display is left alone";
    EXPECT_EQ(c.app.picture_height, 123);
    EXPECT_TRUE(std::all_of(c.app.file_buffer.begin(), c.app.file_buffer.end(),
                            [](uint8_t b) { return b == 0x11; }));
    EXPECT_TRUE(std::all_of(c.app.picture_buffer.begin(), c.app.picture_buffer.end(),
                            [](uint8_t b) { return b == 0x22; }));
}

INSTANTIATE_TEST_SUITE_P(Inputs, UnreadableFile,
                         testing::Values(UnreadableRow{"Unset", "-"}, UnreadableRow{"Empty", ""},
                                         UnreadableRow{"Missing", "none.cga"},
                                         UnreadableRow{"Folder", "folder"}),
                         test::CaseName());

TEST(ShortInput, AnEmptyFileConvertsFromTheZeroBuffers) {
    Conversion c(Bytes{}, 14, {4, 4, 4, 4});
    ASSERT_TRUE(converter::convert_picture(c.app));
    EXPECT_EQ(c.tm.pc.video.pixel(0, 0), 4);
    EXPECT_EQ(c.tm.pc.video.pixel(639, 199), 4);
}

} // namespace
