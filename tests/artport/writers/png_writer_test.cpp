// artport's pictures handed to the PNG encoder: every field of the picture reaches the file,
// the colours in their order and the aspect across then down, and a picture the encoder
// refuses comes back refused with its reason.
#include <gtest/gtest.h>

#include "artport/writers/png_writer.h"
#include "support/png_reader.h"
#include "support/test_helpers.h"

namespace {

test::ReadPng written(const artport::IndexedPicture& picture) {
    const auto png = artport::encode_png(picture);
    EXPECT_TRUE(png.ok()) << png.error();
    const test::TempDir dir;
    test::write_file(dir / "P.png", png.ok() ? png.value() : std::vector<uint8_t>{});
    return test::read_png((dir / "P.png").string());
}

TEST(PngWriter, ThePicturesPixelsColoursAndAspectReachTheFile) {
    // Mode 14's tall pixels, 12:5, so that an aspect given down then across would show.
    artport::IndexedPicture picture{5, 3, {}, {{9, 8, 7}, {200, 100, 50}, {0, 255, 1}}, 12, 5};
    for (int i = 0; i < 15; ++i) {
        picture.pixels.push_back(static_cast<uint8_t>(i * 7 % 3));
    }
    const test::ReadPng png = written(picture);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 5u);
    EXPECT_EQ(png.height, 3u);
    EXPECT_EQ(png.pixels, picture.pixels);
    ASSERT_EQ(png.palette.size(), picture.palette.size());
    for (std::size_t i = 0; i < picture.palette.size(); ++i) {
        EXPECT_EQ(png.palette[i].r, picture.palette[i].r) << i;
        EXPECT_EQ(png.palette[i].g, picture.palette[i].g) << i;
        EXPECT_EQ(png.palette[i].b, picture.palette[i].b) << i;
    }
    ASSERT_TRUE(png.has_phys);
    EXPECT_EQ(png.phys_x, 12u);
    EXPECT_EQ(png.phys_y, 5u);
}

TEST(PngWriter, APictureThatDoesNotFitIsRefusedWithTheReason) {
    const artport::IndexedPicture outside{2, 1, {0, 2}, {{0, 0, 0}, {1, 1, 1}}, 1, 1};
    const auto png = artport::encode_png(outside);
    ASSERT_FALSE(png.ok());
    EXPECT_FALSE(png.error().empty());
    EXPECT_FALSE(artport::encode_png({}).ok()) << "no pixels";
}

} // namespace
