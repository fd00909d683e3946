// The sharp 4:3 scaling: the 4:3 place and unit, which display pixels each picture pixel is
// made of, that colours mix only at the edges between display pixels, and the rows a change
// of frame lines reaches.
#include "host/sharp_scale.h"

#include <gtest/gtest.h>

namespace {

using host::SharpScaler;

TEST(FourThirds, PlaceIsTheLargest43AreaCentredAndUnitHoldsTheFrame) {
    const struct {
        int width, height;
        host::PictureRect place;
    } places[] = {{1280, 960, {0, 0, 1280, 960}},
                  {1920, 1080, {240, 0, 1440, 1080}},
                  {1000, 600, {100, 0, 800, 600}},
                  {640, 1000, {0, 260, 640, 480}},
                  {1, 1, {0, 0, 1, 1}}};
    for (const auto& c : places) {
        const auto place = host::four_thirds_place(c.width, c.height);
        EXPECT_EQ(place.x, c.place.x) << c.width << " x " << c.height;
        EXPECT_EQ(place.y, c.place.y) << c.width << " x " << c.height;
        EXPECT_EQ(place.width, c.place.width) << c.width << " x " << c.height;
        EXPECT_EQ(place.height, c.place.height) << c.width << " x " << c.height;
    }
    const struct {
        int width, height, unit_width, unit_height;
    } units[] = {{320, 200, 320, 240}, {640, 200, 640, 480}, {640, 350, 640, 480},
                 {640, 400, 640, 480}, {640, 480, 640, 480}, {320, 300, 640, 480}};
    for (const auto& c : units) {
        pc::Frame frame;
        frame.width = c.width;
        frame.height = c.height;
        EXPECT_EQ(host::four_thirds_unit(frame), std::pair(c.unit_width, c.unit_height))
            << c.width << " x " << c.height;
    }
}

// Every picture pixel is its display pixel, or a mix of two neighbours at an edge; a whole
// factor mixes nothing; and each edge mixes no more picture pixels than the smooth step's
// ratio rounded up (one or two after a whole-factor enlargement, however large the picture).
TEST(SharpScalerTaps, MixOnlyAtTheEdgesBetweenDisplayPixels) {
    const struct {
        int from, to;
    } axes[] = {{200, 960},  {350, 960}, {200, 1080}, {640, 1440},
                {320, 1000}, {480, 960}, {640, 900},  {400, 300}};
    for (const auto& axis : axes) {
        const auto taps = SharpScaler::taps(axis.from, axis.to);
        ASSERT_EQ(taps.size(), static_cast<size_t>(axis.to));
        int mixed = 0;
        for (size_t o = 0; o < taps.size(); ++o) {
            // The display pixel whose area holds the picture pixel's middle.
            const long long middle =
                (2LL * static_cast<long long>(o) + 1) * axis.from / (2LL * axis.to);
            EXPECT_LT(taps[o].from, axis.from);
            EXPECT_TRUE(taps[o].from == middle || taps[o].from + 1 == middle)
                << axis.from << " to " << axis.to << ", pixel " << o;
            EXPECT_LT(taps[o].weight, 256);
            if (taps[o].weight != 0) {
                EXPECT_LT(taps[o].from + 1, axis.from);
                ++mixed;
            }
            EXPECT_TRUE(o == 0 || taps[o].from >= taps[o - 1].from) << "in order";
        }
        if (axis.to % axis.from == 0) {
            EXPECT_EQ(mixed, 0) << axis.from << " to " << axis.to;
        } else if (axis.to > axis.from) {
            const int enlarged = axis.to / axis.from * axis.from;
            const int per_edge = (axis.to + enlarged - 1) / enlarged;
            EXPECT_LE(mixed, (axis.from - 1) * per_edge) << axis.from << " to " << axis.to;
        }
    }
}

pc::Frame two_colour_frame(int width, int height) {
    pc::Frame frame;
    frame.width = width;
    frame.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.pixels.push_back(static_cast<uint8_t>((x + y) % 2));
        }
    }
    return frame;
}

// Painting rows [2, 5) of 2 x 2 pixels scaled to 5 x 7: the rows asked for only, each pixel a
// display colour or a mix lying between the two, and nothing past the picture's width.
TEST(SharpScalerPaint, DrawsTheRowsAskedForInTheColoursOrBetweenThem) {
    const pc::Frame frame = two_colour_frame(2, 2);
    std::array<uint32_t, 256> colours{};
    colours[0] = 0xFF102030u;
    colours[1] = 0xFFF0E0D0u;
    SharpScaler scaler(2, 2, 5, 7);
    constexpr int pitch_pixels = 6;
    constexpr uint32_t untouched = 0x12345678u;
    std::vector<uint32_t> pixels(pitch_pixels * 7, untouched);
    scaler.paint(frame, colours, reinterpret_cast<uint8_t*>(pixels.data()), pitch_pixels * 4, 2, 5);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < pitch_pixels; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * pitch_pixels + x];
            if (y < 2 || y >= 5 || x >= 5) {
                EXPECT_EQ(p, untouched) << x << ", " << y;
                continue;
            }
            for (int shift = 0; shift < 32; shift += 8) {
                const uint32_t channel = p >> shift & 0xFF;
                EXPECT_GE(channel,
                          std::min(colours[0] >> shift & 0xFF, colours[1] >> shift & 0xFF));
                EXPECT_LE(channel,
                          std::max(colours[0] >> shift & 0xFF, colours[1] >> shift & 0xFF));
            }
        }
    }
    // The corners are display pixels: (0, 0) colour 0 and (1, 0) colour 1, unmixed.
    std::vector<uint32_t> all(5 * 7);
    scaler.paint(frame, colours, reinterpret_cast<uint8_t*>(all.data()), 5 * 4, 0, 7);
    EXPECT_EQ(all[0], colours[0]);
    EXPECT_EQ(all[4], colours[1]);
    EXPECT_EQ(all[6 * 5], colours[1]);
}

// A ramp of greys, each display pixel lighter than the one before, scaled across and down to
// sizes that mix at the edges: every mixed pixel lies between its display pixel and the next
// one, so the ramp rises all the way (a mix with any other pixel would break it), and a tap
// names as its next pixel the one after its own, or its own where it does not mix.
TEST(SharpScalerPaint, AnEdgeMixesTheTwoDisplayPixelsBesideIt) {
    constexpr int width = 8;
    pc::Frame frame;
    frame.width = width;
    frame.height = width;
    std::array<uint32_t, 256> colours{};
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.pixels.push_back(static_cast<uint8_t>(x + y + 1));
        }
    }
    for (int c = 1; c < 2 * width; ++c) {
        const auto grey = static_cast<uint32_t>(c * 15);
        colours[static_cast<size_t>(c)] = 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
    for (const int to : {11, 13, 20, 27}) {
        for (const auto& tap : SharpScaler::taps(width, to)) {
            EXPECT_EQ(tap.next, tap.weight != 0 ? tap.from + 1 : tap.from) << to;
        }
        SharpScaler scaler(width, width, to, to);
        std::vector<uint32_t> pixels(static_cast<size_t>(to) * to);
        scaler.paint(frame, colours, reinterpret_cast<uint8_t*>(pixels.data()), to * 4, 0, to);
        for (int y = 0; y < to; ++y) {
            for (int x = 1; x < to; ++x) {
                const size_t at = static_cast<size_t>(y) * to + x;
                EXPECT_GE(pixels[at] & 0xFF, pixels[at - 1] & 0xFF) << to << ": " << x << ", " << y;
                if (y > 0) {
                    EXPECT_GE(pixels[at] & 0xFF, pixels[at - to] & 0xFF)
                        << to << ": " << x << ", " << y;
                }
            }
        }
    }
}

TEST(SharpScalerRows, AChangeOfLinesReachesTheRowsThatShowThem) {
    SharpScaler scaler(350, 350, 960, 960);
    const auto taps = SharpScaler::taps(350, 960);
    for (const auto& [first, end] : {std::pair{0, 1}, {100, 102}, {349, 350}, {0, 350}}) {
        const auto [top, bottom] = scaler.rows_showing(first, end);
        for (int y = 0; y < 960; ++y) {
            const auto& tap = taps[static_cast<size_t>(y)];
            const bool shows = (tap.from >= first && tap.from < end) ||
                               (tap.weight != 0 && tap.from + 1 >= first && tap.from + 1 < end);
            EXPECT_EQ(shows, y >= top && y < bottom)
                << "lines " << first << "-" << end << ", row " << y;
        }
    }
}

} // namespace
