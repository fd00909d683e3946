// The layouts of a sprite's bytes on a hand-made picture of 8 x 2 pixels in two planes, whose
// bytes are worked out here bit by bit: planes, rows, chunky, the mask, the moved copies.
#include "artport/exports/sprite_arrays.h"

#include <gtest/gtest.h>

#include "support/test_helpers.h"

namespace {

using test::operator<<;

using Bytes = std::vector<uint8_t>;

// Row 0: 0 1 2 3 0 1 2 3; row 1: 3 3 0 0 1 1 2 2.
// Plane 0 (bit 0): row 0 01010101 = 55h, row 1 11001100 = CCh.
// Plane 1 (bit 1): row 0 00110011 = 33h, row 1 11000011 = C3h.
// Colour 0 (the mask): row 0 10001000 = 88h, row 1 00110000 = 30h.
const artport::Pixels SMALL{8, 2, {0, 1, 2, 3, 0, 1, 2, 3, 3, 3, 0, 0, 1, 1, 2, 2}};

Bytes joined(const std::vector<artport::Block>& blocks) {
    Bytes bytes;
    for (const auto& block : blocks) {
        bytes.insert(bytes.end(), block.bytes.begin(), block.bytes.end());
    }
    return bytes;
}

struct LayoutCase {
    const char* label;
    artport::Pixels pixels;
    int planes;
    artport::ByteLayout layout;
    Bytes bytes;
    std::size_t blocks; // one a plane in planes, one a row in rows and chunky
};

class SpriteArrayLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(SpriteArrayLayouts, GiveTheBytesWorkedOutByHand) {
    const LayoutCase& c = GetParam();
    const auto blocks = artport::lay_out(c.pixels, c.planes, c.layout, "picture");
    EXPECT_EQ(joined(blocks), c.bytes);
    EXPECT_EQ(blocks.size(), c.blocks);
}

const artport::Pixels MASK = artport::transparency_mask(SMALL);
// Moved right 3 into 16 pixels a row: plane 0 row 0 is 000 01010101 00000 = 0Ah A0h, row 1
// 000 11001100 00000 = 19h 80h; the mask of the moved picture is set on the 8 new pixels:
// 111 10001000 11111 = F1h 1Fh and 111 00110000 11111 = E6h 1Fh.
const artport::Pixels MOVED = artport::moved_right(SMALL, 3);

INSTANTIATE_TEST_SUITE_P(
    , SpriteArrayLayouts,
    testing::Values(
        LayoutCase{"planes", SMALL, 2, artport::ByteLayout::planes, {0x55, 0xCC, 0x33, 0xC3}, 2},
        LayoutCase{"rows", SMALL, 2, artport::ByteLayout::rows, {0x55, 0x33, 0xCC, 0xC3}, 2},
        LayoutCase{"chunky",
                   SMALL,
                   1,
                   artport::ByteLayout::chunky,
                   {0, 1, 2, 3, 0, 1, 2, 3, 3, 3, 0, 0, 1, 1, 2, 2},
                   2},
        LayoutCase{"mask_in_planes", MASK, 1, artport::ByteLayout::planes, {0x88, 0x30}, 1},
        LayoutCase{"mask_in_rows", MASK, 1, artport::ByteLayout::rows, {0x88, 0x30}, 2},
        LayoutCase{"mask_chunky",
                   MASK,
                   1,
                   artport::ByteLayout::chunky,
                   {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0},
                   2},
        LayoutCase{"moved_3_in_planes",
                   MOVED,
                   2,
                   artport::ByteLayout::planes,
                   {0x0A, 0xA0, 0x19, 0x80, 0x06, 0x60, 0x18, 0x60},
                   2},
        LayoutCase{"moved_3_in_rows",
                   MOVED,
                   2,
                   artport::ByteLayout::rows,
                   {0x0A, 0xA0, 0x06, 0x60, 0x19, 0x80, 0x18, 0x60},
                   2},
        LayoutCase{"mask_of_moved_3",
                   artport::transparency_mask(MOVED),
                   1,
                   artport::ByteLayout::planes,
                   {0xF1, 0x1F, 0xE6, 0x1F},
                   1}),
    [](const auto& row) { return std::string(row.param.label); });

// A sprite file laid out in planes is the file itself, whatever its bytes: the packing read
// back and packed again loses nothing.
TEST(SpriteArrays, PlanesOfAFileAreItsOwnBytes) {
    for (const artport::SpriteLayout& sprite : artport::SPRITE_LAYOUTS) {
        Bytes file(sprite.size_bytes);
        for (std::size_t i = 0; i < file.size(); ++i) {
            file[i] = static_cast<uint8_t>(i * 151 + i / 7);
        }
        const auto exported =
            artport::sprite_export(sprite, file, {artport::own_byte_layout(sprite), false, false});
        EXPECT_EQ(artport::export_bytes(exported), file) << sprite.extension;
    }
}

// Moved by 0, a copy is the sprite with a byte of colour 0 after each row; the eight copies
// follow one another, and their mask after them.
TEST(SpriteArrays, ShiftedCopiesAreEightRowsOneByteWider) {
    const artport::SpriteLayout sph = *artport::sprite_layout_for("A.sph");
    Bytes file(sph.size_bytes, 0);
    file[0] = 0x81; // row 0: pixels 0 and 7
    const auto exported =
        artport::sprite_export(sph, file, {artport::ByteLayout::planes, true, true});
    ASSERT_EQ(exported.arrays.size(), 2u);
    const Bytes bytes = artport::export_bytes(exported);
    ASSERT_EQ(bytes.size(), 2u * 8 * 64 * 9);
    const std::size_t copy = 64 * 9;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), (Bytes{0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Moved by 7: pixel 0 at 7 and pixel 7 at 14: 00000001 00000010.
    EXPECT_EQ(Bytes(bytes.begin() + 7 * copy, bytes.begin() + 7 * copy + 2), (Bytes{0x01, 0x02}));
    // Its mask: every pixel but those two, and the new ones set: 11111110 11111101 ... 11111111.
    const std::size_t mask7 = 15 * copy;
    EXPECT_EQ(Bytes(bytes.begin() + mask7, bytes.begin() + mask7 + 9),
              (Bytes{0xFE, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

} // namespace
