// Putting a picture to colours fixed beforehand (a mode's, or a game's palette in its order):
// the plain nearest colour of every pixel, the positions of a picture drawn in the game's
// colours, the Bayer patterns pixel for pixel, and distinct colours kept distinct by the
// assignment of least total distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <set>

#include "artport/colours/colour_fates.h"
#include "artport/colours/colour_match.h"
#include "artport/colours/distinct_colours.h"
#include "artport/colours/ordered_dither.h"
#include "artport/colours/screen_picture.h"
#include "artport/views/display_colours.h"
#include "artport/views/display_modes.h"
#include "tests/artport/artport_support.h"

namespace {

using artport::Palette;
using artport::Rgb;

using artport_test::rgba_picture;

// A game's palette: 256 distinct colours scattered through the cube, 6 bits a channel, with
// colour 7 given again as 200 (a palette's repeats are common: black at the end, a colour for
// cycling).
std::vector<uint8_t> game_dac() {
    std::vector<uint8_t> dac;
    for (int i = 0; i < 256; ++i) {
        dac.insert(dac.end(), {static_cast<uint8_t>(i * 37 % 64), static_cast<uint8_t>(i / 64 * 21),
                               static_cast<uint8_t>((i * 23 + 7) % 64)});
    }
    std::copy_n(dac.begin() + 7 * 3, 3, dac.begin() + 200 * 3);
    return dac;
}

Palette game_palette() {
    const auto dac = game_dac();
    return artport::palette_from_dac(dac.data());
}

// A photograph's kind of picture: smooth gradients across and down, with noise on each pixel.
artport::RgbaPicture photograph(int width, int height) {
    uint32_t seed = 12345;
    auto noise = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>(seed >> 16 & 31) - 16;
    };
    auto channel = [](double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); };
    return rgba_picture(width, height, [&](int x, int y) {
        const double across = 255.0 * x / (width - 1), down = 255.0 * y / (height - 1);
        return Rgb{channel(across + noise()), channel(down + noise()),
                   channel(128 + 90 * std::sin(x / 23.0 + y / 17.0) + noise())};
    });
}

// The nearest colour as a plain search: the smallest squared CIELAB distance, the first on a tie.
uint8_t plain_nearest(Rgb c, const std::vector<artport::Lab>& palette) {
    const artport::Lab p = artport::to_lab(c);
    float best = std::numeric_limits<float>::max();
    uint8_t found = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const artport::Lab q = palette[i];
        const float dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
        const float d = dl * dl + da * da + db * db;
        if (d < best) {
            best = d;
            found = static_cast<uint8_t>(i);
        }
    }
    return found;
}

std::vector<artport::Lab> labs_of(const Palette& palette) {
    std::vector<artport::Lab> labs;
    for (const Rgb& c : palette) {
        labs.push_back(artport::to_lab(c));
    }
    return labs;
}

const artport::DisplayMode& mode(int number) {
    return *artport::find_mode(number);
}

TEST(FixedColours, EveryPixelOfAPhotographTakesTheNearestEntryOfTheGamesPalette) {
    const Palette game = game_palette();
    const auto picture = photograph(320, 200);
    const auto screen = artport::put_on_screen(picture, mode(19), {artport::Dither::none, &game});
    ASSERT_TRUE(screen.ok()) << screen.error();
    EXPECT_EQ(screen.value().palette, game);
    EXPECT_TRUE(screen.value().fixed);
    const auto labs = labs_of(game);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < picture.pixel_count(); ++i) {
        wrong += screen.value().colours[i] != plain_nearest(picture.colour(i), labs) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(FixedColours, APictureInTheGamesColoursTakesTheirFirstPositions) {
    const Palette game = game_palette();
    // An indexed PNG whose palette lists the colours in another order than the game's, one of
    // them the repeated colour 7, and one given in 8 bits that the registers hold the same.
    artport::RgbaPicture picture;
    picture.width = 4;
    picture.height = 2;
    picture.indexed = true;
    Rgb near_40 = game[40];
    near_40.r = static_cast<uint8_t>(near_40.r ^ 1);
    picture.palette = {game[255], game[7], near_40, game[0]};
    picture.palette_alpha = {255, 255, 255, 255};
    picture.indices = {0, 1, 2, 3, 3, 2, 1, 0};
    const auto screen = artport::put_on_screen(picture, mode(19), {artport::Dither::none, &game});
    ASSERT_TRUE(screen.ok());
    const auto& c = screen.value().colours;
    const std::size_t w = 320;
    EXPECT_EQ((std::vector<uint8_t>{c[0], c[1], c[2], c[3], c[w], c[w + 1], c[w + 2], c[w + 3]}),
              (std::vector<uint8_t>{255, 7, 40, 0, 0, 40, 7, 255}));
}

// The Bayer matrices as they are printed in the literature.
constexpr int BAYER_4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
constexpr int BAYER_8[64] = {0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,
                             12, 44, 4,  36, 14, 46, 6,  38, 60, 28, 52, 20, 62, 30, 54, 22,
                             3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27, 49, 17, 57, 25,
                             15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};

TEST(FixedColours, TheBayerMatricesAreTheKnownOnes) {
    EXPECT_EQ(artport::bayer_matrix(4), std::vector<int>(std::begin(BAYER_4), std::end(BAYER_4)));
    EXPECT_EQ(artport::bayer_matrix(8), std::vector<int>(std::begin(BAYER_8), std::end(BAYER_8)));
}

TEST(FixedColours, OrderedDitherGivesTheBayerPatternsPixels) {
    struct Case {
        int mode;
        artport::Dither dither;
        const int* matrix;
        int side;
        float spread; // one step of ∛colours levels a channel: 3 for 16 colours, 2 for 2
    };
    const Case cases[] = {
        {13, artport::Dither::ordered, BAYER_4, 4, 127.5f},
        {16, artport::Dither::ordered8, BAYER_8, 8, 127.5f},
        {17, artport::Dither::ordered, BAYER_4, 4, 255.0f},
        {17, artport::Dither::ordered8, BAYER_8, 8, 255.0f},
    };
    // Smooth ramps, where a pattern shows, and a transparent corner, which stays colour 0.
    const auto picture = rgba_picture(
        96, 40,
        [](int x, int y) {
            return Rgb{static_cast<uint8_t>(x * 255 / 95), static_cast<uint8_t>(y * 6),
                       static_cast<uint8_t>(255 - x * 2)};
        },
        [](int x, int y) { return static_cast<uint8_t>(x < 8 && y < 8 ? 0 : 255); });
    for (const Case& c : cases) {
        const Palette palette = artport::mode_palette(mode(c.mode));
        EXPECT_EQ(artport::ordered_spread(palette), c.spread) << c.mode;
        const auto labs = labs_of(palette);
        const auto screen = artport::put_on_screen(picture, mode(c.mode), {c.dither});
        ASSERT_TRUE(screen.ok());
        const int width = mode(c.mode).width;
        std::size_t wrong = 0;
        std::set<uint8_t> used;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * picture.width + x;
                uint8_t want = 0;
                if (picture.opaque(i)) {
                    const int cell = c.matrix[(y % c.side) * c.side + x % c.side];
                    const float by =
                        ((static_cast<float>(cell) + 0.5f) / static_cast<float>(c.side * c.side) -
                         0.5f) *
                        c.spread;
                    auto move = [by](uint8_t v) {
                        return static_cast<uint8_t>(std::lround(std::clamp(v + by, 0.0f, 255.0f)));
                    };
                    const Rgb p = picture.colour(i);
                    want = plain_nearest(Rgb{move(p.r), move(p.g), move(p.b)}, labs);
                }
                const uint8_t got = screen.value().colours[static_cast<std::size_t>(y) * width + x];
                wrong += got != want ? 1 : 0;
                used.insert(got);
            }
        }
        EXPECT_EQ(wrong, 0u) << "mode " << c.mode << " side " << c.side;
        EXPECT_GE(used.size(), std::min<std::size_t>(3, palette.size())) << "a pattern mixes";
    }
}

// The sprite of the outline that vanished: a dark brown outline round an orange fill, both
// nearest to colour 6, with four more colours, on a transparent ground.
artport::RgbaPicture outlined_sprite() {
    return rgba_picture(
        32, 32,
        [](int x, int y) {
            const int d2 = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            if (d2 > 11 * 11) {
                return Rgb{0x80, 0x40, 0x08}; // the outline
            }
            if (y == 12 && (x == 12 || x == 20)) {
                return x == 12 ? Rgb{0xFF, 0xFF, 0xFF} : Rgb{0x20, 0x20, 0x80};
            }
            if (y == 21 && x > 12 && x < 20) {
                return Rgb{0xC0, 0x20, 0x20};
            }
            return y == 6 ? Rgb{0xF0, 0xE0, 0x40} : Rgb{0xC0, 0x60, 0x20}; // the fill
        },
        [](int x, int y) {
            return static_cast<uint8_t>((x - 16) * (x - 16) + (y - 16) * (y - 16) > 13 * 13 ? 0
                                                                                            : 255);
        });
}

TEST(FixedColours, KeepDistinctGivesTheOutlineAndTheFillColoursOfTheirOwn) {
    const auto sprite = outlined_sprite();
    const auto plain = artport::put_on_screen(sprite, mode(13), {});
    const auto kept =
        artport::put_on_screen(sprite, mode(13), {artport::Dither::none, nullptr, true});
    ASSERT_TRUE(plain.ok() && kept.ok());
    const std::size_t outline = 16 * 320 + 4, fill = 16 * 320 + 16, ground = 0;
    EXPECT_EQ(plain.value().colours[outline], 6);
    EXPECT_EQ(plain.value().colours[fill], 6);
    const auto& c = kept.value().colours;
    EXPECT_NE(c[outline], c[fill]);
    EXPECT_EQ(c[ground], 0);
    // Six colours, six display colours, none of them the transparent ground's colour 0.
    std::set<uint8_t> numbers;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (sprite.opaque(static_cast<std::size_t>(y) * 32 + x)) {
                numbers.insert(c[static_cast<std::size_t>(y) * 320 + x]);
            }
        }
    }
    EXPECT_EQ(numbers.size(), 6u);
    EXPECT_EQ(numbers.count(0), 0u);
    // Colours whose nearest are distinct already keep them.
    const auto few = rgba_picture(2, 1, [](int x, int) {
        return x == 0 ? Rgb{250, 250, 250} : Rgb{};
    });
    const auto kept_few =
        artport::put_on_screen(few, mode(13), {artport::Dither::none, nullptr, true});
    ASSERT_TRUE(kept_few.ok());
    EXPECT_EQ(kept_few.value().colours[0], 15);
    EXPECT_EQ(kept_few.value().colours[1], 0);
}

TEST(FixedColours, KeepDistinctRefusesMoreColoursThanTheModeShows) {
    const auto many = rgba_picture(17, 1, [](int x, int) {
        return Rgb{static_cast<uint8_t>(x * 15), 0, 0};
    });
    const auto refused =
        artport::put_on_screen(many, mode(13), {artport::Dither::none, nullptr, true});
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("17 colours"), std::string::npos) << refused.error();
    // Two colours and a transparent pixel are one too many for mode 17's black and white.
    const auto two = rgba_picture(
        3, 1,
        [](int x, int) {
            return x == 0 ? Rgb{} : Rgb{255, 255, 255};
        },
        [](int x, int) { return static_cast<uint8_t>(x == 2 ? 0 : 255); });
    EXPECT_FALSE(
        artport::put_on_screen(two, mode(17), {artport::Dither::none, nullptr, true}).ok());
}

// What became of each colour, counted alike from an indexed picture (whose palette may hold a
// colour twice, and a transparent entry) and from the same picture in RGBA: the pixels of each
// colour, the display colour most of them took, and the transparent pixels apart.
TEST(FixedColours, EachColoursFateIsCountedAlikeFromIndexedAndRgbaPictures) {
    artport::RgbaPicture indexed;
    indexed.width = 6;
    indexed.height = 2;
    indexed.indexed = true;
    indexed.palette = {{255, 0, 0}, {0, 0, 255}, {255, 0, 0}, {9, 9, 9}};
    indexed.palette_alpha = {255, 255, 255, 0};
    indexed.indices = {0, 0, 2, 1, 3, 3, 2, 1, 1, 1, 3, 0};
    artport::RgbaPicture same = rgba_picture(
        6, 2,
        [&](int x, int y) {
            return indexed.palette[indexed.indices[static_cast<std::size_t>(y) * 6 + x]];
        },
        [&](int x, int y) {
            return indexed.palette_alpha[indexed.indices[static_cast<std::size_t>(y) * 6 + x]];
        });
    // The screen, 8 wide: red pixels became 4, 4, 4, 12, 12 (most: 4); blue 1, 1, 9, 9 (a tie:
    // the lower number).
    const std::vector<uint8_t> screen = {4, 4, 12, 1, 0, 0,  0, 0, //
                                         4, 9, 1,  9, 0, 12, 0, 0};
    const Palette display = artport::mode_palette(mode(13));
    for (const auto* picture : {&indexed, &same}) {
        const auto fates = artport::colour_fates(*picture, screen, 8, display, 256);
        ASSERT_EQ(fates.colours.size(), 2u);
        EXPECT_EQ(fates.transparent, 3u);
        EXPECT_EQ(fates.colours[0].colour, (Rgb{0, 0, 255}));
        EXPECT_EQ(fates.colours[0].pixels, 4u);
        EXPECT_EQ(fates.colours[0].display, 1);
        EXPECT_EQ(fates.colours[1].colour, (Rgb{255, 0, 0}));
        EXPECT_EQ(fates.colours[1].pixels, 5u);
        EXPECT_EQ(fates.colours[1].display, 4);
        EXPECT_NEAR(fates.colours[1].lost, artport::colour_distance({255, 0, 0}, display[4]), 1e-4);
    }
}

TEST(FixedColours, ThePicturesColoursAreCountedNoFurtherThanAsked) {
    const auto colours = [](int count) {
        return rgba_picture(count, 2, [](int x, int) {
            return Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), 0};
        });
    };
    const std::vector<uint8_t> screen(320 * 2, 0);
    const Palette display = artport::mode_palette(mode(13));
    const auto few = artport::colour_fates(colours(256), screen, 320, display, 256);
    EXPECT_FALSE(few.too_many);
    EXPECT_EQ(few.colours.size(), 256u);
    EXPECT_TRUE(artport::colour_fates(colours(257), screen, 320, display, 256).too_many);
}

// Every assignment of rows to distinct columns, the least total found by trying them all.
double least_by_trying(const std::vector<double>& costs, std::size_t rows, std::size_t columns) {
    std::vector<std::size_t> order(columns);
    std::iota(order.begin(), order.end(), 0);
    double best = std::numeric_limits<double>::max();
    do { // the first `rows` of each permutation (repeats of the rest change nothing)
        double total = 0;
        for (std::size_t r = 0; r < rows; ++r) {
            total += costs[r * columns + order[r]];
        }
        best = std::min(best, total);
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

TEST(FixedColours, TheAssignmentIsTheLeastTotalThereIs) {
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 22);
    };
    for (const auto& [rows, columns] :
         {std::pair<std::size_t, std::size_t>{1, 1}, {3, 3}, {4, 7}, {6, 6}, {5, 8}}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<double> costs(rows * columns);
            for (double& c : costs) {
                c = round % 4 == 0 ? std::floor(next() / 256) : next(); // ties, and none
            }
            const auto column_of = artport::least_cost_assignment(costs, rows, columns);
            ASSERT_EQ(column_of.size(), rows);
            double total = 0;
            for (std::size_t r = 0; r < rows; ++r) {
                total += costs[r * columns + column_of[r]];
            }
            EXPECT_EQ(std::set<std::size_t>(column_of.begin(), column_of.end()).size(), rows);
            EXPECT_DOUBLE_EQ(total, least_by_trying(costs, rows, columns))
                << rows << " x " << columns << " round " << round;
        }
    }
}

} // namespace
