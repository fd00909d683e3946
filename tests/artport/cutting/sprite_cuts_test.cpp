// The cutting unit: where the box reaches in each mode, the grid's squares, what counts as an
// empty square, and the bytes a square packs into (mode 17's one bit, mode 19's rows).
#include <gtest/gtest.h>

#include "artport/cutting/sprite_cuts.h"
#include "formats/sprite_layouts.h"

namespace {

using artport::Spot;

artport::IndexedPicture blank_screen(const artport::DisplayMode& mode) {
    return {mode.width,
            mode.height,
            std::vector<uint8_t>(static_cast<std::size_t>(mode.width) * mode.height, 0),
            {},
            1,
            1};
}

TEST(SpriteCuts, TheBoxReachesToTheScreenLessTheBoxAndNoFurther) {
    struct Case {
        int mode;
        Spot at;
        bool reached;
        const char* says;
    };
    const Case cases[] = {
        {13, {256, 136}, true, ""},
        {13, {257, 0}, false, "cannot reach 257,0 in mode 13: X is 0 to 256 and Y 0 to 136"},
        {13, {0, 137}, false, "Y 0 to 136"},
        {14, {576, 136}, true, ""},
        {14, {577, 136}, false, "X is 0 to 576"},
        {16, {576, 286}, true, ""},
        {16, {0, 287}, false, "Y 0 to 286"},
        {17, {576, 416}, true, ""},
        {17, {0, 417}, false, "Y 0 to 416"},
        {19, {288, 168}, true, ""},
        {19, {289, 0}, false, "X is 0 to 288 and Y 0 to 168"},
        {19, {-1, 0}, false, "cannot reach -1,0"},
        {13, {0, -5}, false, "cannot reach 0,-5"},
    };
    for (const Case& c : cases) {
        const auto reach = artport::box_reach(*artport::find_mode(c.mode), c.at);
        const std::string fault = reach ? std::string() : reach.error();
        EXPECT_EQ(reach.ok(), c.reached) << c.mode << ": " << fault;
        EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    }
}

TEST(SpriteCuts, AGridTakesEverySquareWhollyOnTheScreenRowByRow) {
    struct Case {
        int mode;
        Spot first;
        int gap;
        std::size_t count;
        Spot second, last;
    };
    const Case cases[] = {
        {13, {0, 0}, 0, 15, {64, 0}, {256, 128}},
        {13, {0, 0}, 8, 8, {72, 0}, {216, 72}},
        {13, {10, 20}, 0, 8, {74, 20}, {202, 84}},
        {13, {256, 136}, 0, 1, {256, 136}, {256, 136}},
        {16, {0, 0}, 0, 50, {64, 0}, {576, 256}},
        {19, {0, 0}, 0, 60, {32, 0}, {288, 160}},
        {19, {0, 0}, 2'000'000'000, 1, {0, 0}, {0, 0}}, // a gap past any screen
    };
    for (const Case& c : cases) {
        const auto spots = artport::grid_spots(*artport::find_mode(c.mode), c.first, c.gap);
        ASSERT_EQ(spots.size(), c.count) << c.mode << " gap " << c.gap;
        EXPECT_EQ(spots.front(), c.first);
        EXPECT_EQ(spots[std::min<std::size_t>(1, spots.size() - 1)], c.second);
        EXPECT_EQ(spots.back(), c.last);
    }
}

TEST(SpriteCuts, ASquareIsEmptyOnlyWhenEachOfItsOwnPixelsIsColour0) {
    const artport::DisplayMode& mode = *artport::find_mode(13);
    struct Case {
        int x, y;
        bool empty; // the square at (64, 64) with one pixel of colour 9 at (x, y)
    };
    const Case cases[] = {{64, 64, false},  {127, 127, false}, {63, 64, true},
                          {128, 100, true}, {100, 63, true},   {100, 128, true}};
    for (const Case& c : cases) {
        artport::IndexedPicture screen = blank_screen(mode);
        screen.pixels[static_cast<std::size_t>(c.y) * mode.width + c.x] = 9;
        EXPECT_EQ(artport::square_is_empty(screen, mode, {64, 64}), c.empty) << c.x << "," << c.y;
    }
}

TEST(SpriteCuts, ASquarePacksAsTheModesCaptureDoes) {
    // Mode 17 keeps bit 0 alone: colour 3 is a set bit, colour 2 a clear one; a square at a
    // column not a multiple of 8 starts its bytes at its own first pixel.
    const artport::DisplayMode& m17 = *artport::find_mode(17);
    artport::IndexedPicture screen = blank_screen(m17);
    screen.pixels[static_cast<std::size_t>(7) * m17.width + 13] = 3;
    screen.pixels[static_cast<std::size_t>(7) * m17.width + 14] = 2;
    screen.pixels[static_cast<std::size_t>(7) * m17.width + 12] = 1; // left of the square
    const auto bits = artport::cut_sprite(screen, m17, {13, 7});
    ASSERT_EQ(bits.size(), 512u);
    EXPECT_EQ(bits[0], 0x80);
    EXPECT_EQ(std::count(bits.begin(), bits.end(), 0), 511);

    // Mode 19: row r of the square is bytes 32 r to 32 r + 31, next to the right edge too.
    const artport::DisplayMode& m19 = *artport::find_mode(19);
    screen = blank_screen(m19);
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        screen.pixels[i] = static_cast<uint8_t>(i * 7 + i / 320);
    }
    const auto bytes = artport::cut_sprite(screen, m19, {287, 168});
    ASSERT_EQ(bytes.size(), 1024u);
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            ASSERT_EQ(bytes[static_cast<std::size_t>(32 * r + c)], screen.at(287 + c, 168 + r));
        }
    }
}

} // namespace
