// The encoder's files read back by libpng's own reader: an indexed picture keeps its size,
// palette, every colour number and its pixel aspect, packed in the fewest bits its palette
// needs; an RGB picture keeps every byte; a picture whose fields do not fit is refused by name.
#include "png/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/png_reader.h"
#include "support/test_helpers.h"

namespace {

// A palette of `count` colours that keeps red, green and blue apart and no two alike.
std::vector<png::Colour> distinct_palette(std::size_t count) {
    std::vector<png::Colour> palette;
    for (std::size_t i = 0; i < count; ++i) {
        palette.push_back(
            {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 37)});
    }
    return palette;
}

// Colour numbers that reach every colour of the palette and differ from row to row, so that a
// pixel packed into the wrong bits or the wrong row shows.
std::vector<uint8_t> pattern(int width, int height, std::size_t colours) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<uint8_t>((x * 7 + y * 3) % colours));
        }
    }
    return pixels;
}

// The PNG written to a file and read back there by libpng.
test::ReadPng decoded(const std::vector<uint8_t>& file) {
    const test::TempDir dir;
    test::write_file(dir / "P.png", file);
    return test::read_png((dir / "P.png").string());
}

struct DepthCase {
    const char* label;
    std::size_t colours;
    int depth;
};

using test::operator<<;

class IndexedRoundTrip : public testing::TestWithParam<DepthCase> {};

// An odd width leaves part of each row's last byte over at 1 and 4 bits, where a pixel packed
// one bit off, or a row that does not start on its own byte, would show.
TEST_P(IndexedRoundTrip, TheDecoderGivesBackEveryColourNumberInTheFewestBits) {
    const DepthCase& c = GetParam();
    constexpr int WIDTH = 13, HEIGHT = 5;
    const auto palette = distinct_palette(c.colours);
    const auto pixels = pattern(WIDTH, HEIGHT, c.colours);
    const auto file = png::encode_indexed({WIDTH, HEIGHT, pixels, palette});
    ASSERT_TRUE(file) << file.error();
    const auto png = decoded(file.value());
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, static_cast<uint32_t>(WIDTH));
    EXPECT_EQ(png.height, static_cast<uint32_t>(HEIGHT));
    EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png.bit_depth, c.depth);
    EXPECT_EQ(png::bit_depth_for(c.colours), c.depth);
    ASSERT_EQ(png.palette.size(), c.colours);
    for (std::size_t i = 0; i < c.colours; ++i) {
        EXPECT_EQ(png.palette[i].r, palette[i].r) << i;
        EXPECT_EQ(png.palette[i].g, palette[i].g) << i;
        EXPECT_EQ(png.palette[i].b, palette[i].b) << i;
    }
    EXPECT_EQ(png.pixels, pixels);
}

// Each step of the depth at both its edges.
INSTANTIATE_TEST_SUITE_P(
    PaletteSizes, IndexedRoundTrip,
    testing::Values(DepthCase{"one_colour", 1, 1}, DepthCase{"two_colours", 2, 1},
                    DepthCase{"three_colours", 3, 4}, DepthCase{"sixteen_colours", 16, 4},
                    DepthCase{"seventeen_colours", 17, 8}, DepthCase{"all_256_colours", 256, 8}),
    test::CaseName());

// The pHYs chunk carries the pixel aspect as given, in no unit, across first; a picture
// given no aspect says its pixels are square.
TEST(PngEncoderAspect, ThePhysChunkCarriesThePixelAspectAcrossThenDown) {
    const auto palette = distinct_palette(2);
    const auto pixels = pattern(4, 2, 2);
    const struct { int aspect_x, aspect_y; } cases[] = {{1, 1}, {48, 35}, {5, 6}};
    for (const auto& c : cases) {
        png::IndexedImage image{4, 2, pixels, palette};
        image.aspect_x = c.aspect_x;
        image.aspect_y = c.aspect_y;
        const auto file = png::encode_indexed(image);
        ASSERT_TRUE(file) << file.error();
        const auto png = decoded(file.value());
        ASSERT_TRUE(png.ok);
        EXPECT_TRUE(png.has_phys);
        EXPECT_EQ(png.phys_x, static_cast<uint32_t>(c.aspect_x));
        EXPECT_EQ(png.phys_y, static_cast<uint32_t>(c.aspect_y));
        EXPECT_EQ(png.phys_unit, PNG_RESOLUTION_UNKNOWN);
    }
}

// libpng's reader, from memory, giving three bytes a pixel.
std::vector<uint8_t> decoded_rgb(const std::vector<uint8_t>& file, png_image& image) {
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) {
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        return {};
    }
    return rgb;
}

TEST(PngEncoderRgb, TheDecoderGivesBackEveryByte) {
    constexpr int WIDTH = 7, HEIGHT = 3;
    std::vector<uint8_t> rgb;
    for (int i = 0; i < WIDTH * HEIGHT * 3; ++i) {
        rgb.push_back(static_cast<uint8_t>(i * 11 + 5));
    }
    const auto file = png::encode_rgb({WIDTH, HEIGHT, rgb});
    ASSERT_TRUE(file) << file.error();
    png_image image{};
    const auto back = decoded_rgb(file.value(), image);
    EXPECT_EQ(image.width, static_cast<uint32_t>(WIDTH));
    EXPECT_EQ(image.height, static_cast<uint32_t>(HEIGHT));
    EXPECT_EQ(back, rgb);
    png_image_free(&image);
}

// A picture whose fields do not fit together is refused with the reason, not encoded.
TEST(PngEncoderRefusals, APictureWhoseFieldsDoNotFitIsRefusedWithTheReason) {
    const auto two = distinct_palette(2);
    const auto many = distinct_palette(257);
    const std::vector<uint8_t> four(4, 0), three(3, 0), outside = {0, 1, 2, 0};
    const struct {
        const char* label;
        png::IndexedImage image;
        const char* reason;
    } cases[] = {
        {"no pixels", {0, 0, {}, two}, "the picture is not 0 x 0 pixels"},
        {"fewer pixels than the size", {2, 2, three, two}, "the picture is not 2 x 2 pixels"},
        {"no colours", {2, 2, four, {}}, "a palette of 0 colours is not 1 to 256"},
        {"257 colours", {2, 2, four, many}, "a palette of 257 colours is not 1 to 256"},
        {"no aspect across", {2, 2, four, two, 0, 1}, "the pixel aspect is not positive"},
        {"no aspect down", {2, 2, four, two, 1, 0}, "the pixel aspect is not positive"},
        {"a colour past the palette", {2, 2, outside, two}, "colour 2 is outside the palette of 2"},
    };
    for (const auto& c : cases) {
        const auto file = png::encode_indexed(c.image);
        ASSERT_FALSE(file) << c.label;
        EXPECT_EQ(file.error(), c.reason) << c.label;
    }
    const std::vector<uint8_t> short_rgb(3 * 3, 0);
    const auto rgb = png::encode_rgb({2, 2, short_rgb});
    ASSERT_FALSE(rgb);
    EXPECT_EQ(rgb.error(), "the picture is not 2 x 2 RGB pixels");
}

} // namespace
