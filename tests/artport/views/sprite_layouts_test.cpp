// The sprite files' layouts, bit for bit as a capture writes them.
#include <gtest/gtest.h>

#include "artport/views/sprite_layouts.h"

namespace {

TEST(SpriteLayouts, FollowTheExtensionInAnyCase) {
    EXPECT_EQ(artport::sprite_layout_for("SHIP.SPE")->size_bytes, 2048u);
    EXPECT_EQ(artport::sprite_layout_for("dir/ship.sph")->size_bytes, 512u);
    EXPECT_EQ(artport::sprite_layout_for("ship.Spm")->side, 32);
    EXPECT_FALSE(artport::sprite_layout_for("ship.spx"));
    EXPECT_FALSE(artport::sprite_layout_for("spe"));
}

TEST(SpriteLayouts, PlanesHoldTheBitsOfEachColourNumber) {
    const auto spe = *artport::sprite_layout_for("a.spe");
    std::vector<uint8_t> colours(64 * 64, 0);
    colours[0] = 5;           // top-left: planes 0 and 2, bit 7 of byte 0
    colours[2 * 64 + 9] = 15; // column 9, row 2: bit 6 of byte 17 in every plane
    const auto bytes = artport::pack_sprite(spe, colours);
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[512], 0x00);
    EXPECT_EQ(bytes[1024], 0x80);
    EXPECT_EQ(bytes[1536], 0x00);
    for (const std::size_t plane : {0u, 512u, 1024u, 1536u}) {
        EXPECT_EQ(bytes[plane + 17], 0x40);
    }
    EXPECT_EQ(artport::unpack_sprite(spe, bytes), colours);
}

// The display-mode table gives one layout for each kind of sprite file, as the captures lay
// them out: the sizes every sprite file of that kind has.
TEST(SpriteLayouts, AreTheThreeKindsOfSpriteFile) {
    ASSERT_EQ(artport::SPRITE_LAYOUTS.size(), 3u);
    const struct {
        const char* extension;
        int side;
        std::size_t size_bytes;
    } expected[] = {{".spe", 64, 2048}, {".sph", 64, 512}, {".spm", 32, 1024}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(artport::SPRITE_LAYOUTS[i].extension, expected[i].extension);
        EXPECT_EQ(artport::SPRITE_LAYOUTS[i].side, expected[i].side);
        EXPECT_EQ(artport::SPRITE_LAYOUTS[i].size_bytes, expected[i].size_bytes);
    }
}

TEST(SpriteLayouts, EveryLayoutRoundTrips) {
    for (const auto& layout : artport::SPRITE_LAYOUTS) {
        const int colours_of_kind = layout.kind == artport::ModeKind::planar       ? 16
                                    : layout.kind == artport::ModeKind::two_colour ? 2
                                                                                   : 256;
        std::vector<uint8_t> colours(static_cast<std::size_t>(layout.side * layout.side));
        for (std::size_t i = 0; i < colours.size(); ++i) {
            colours[i] =
                static_cast<uint8_t>((i * 7 + i / 13) % static_cast<std::size_t>(colours_of_kind));
        }
        const auto bytes = artport::pack_sprite(layout, colours);
        ASSERT_EQ(bytes.size(), layout.size_bytes) << layout.extension;
        EXPECT_EQ(artport::unpack_sprite(layout, bytes), colours) << layout.extension;
    }
    // A row of the 64 x 64 two-colour sprite: colour 1 in the left half.
    const auto sph = *artport::sprite_layout_for("a.sph");
    std::vector<uint8_t> half(64 * 64, 0);
    std::fill_n(half.begin(), 32, 1);
    const auto bytes = artport::pack_sprite(sph, half);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
}

} // namespace
