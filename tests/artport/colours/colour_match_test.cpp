// The nearest colour of a palette in CIELAB: a palette's own colours give their first number,
// the remembered answers are the answers worked out afresh, and colours carrying diffused error
// past 0 or 255 are clamped.
#include <gtest/gtest.h>

#include "artport/colours/colour_match.h"
#include "artport/views/display_modes.h"

namespace {

using artport::Rgb;

void expect_same_place(const artport::Lab& p, const artport::Lab& q, const char* what) {
    EXPECT_FLOAT_EQ(p.l, q.l) << what;
    EXPECT_FLOAT_EQ(p.a, q.a) << what;
    EXPECT_FLOAT_EQ(p.b, q.b) << what;
}

TEST(ColourMatch, PaletteColoursMatchTheirFirstNumber) {
    const auto vga = artport::mode_palette(*artport::find_mode(19));
    artport::ColourMatcher matcher(vga);
    EXPECT_EQ(matcher.nearest(vga[31]), 15) << "white is colour 15 before 31";
    EXPECT_EQ(matcher.nearest(vga[200]), 200);
    const auto ega = artport::mode_palette(*artport::find_mode(16));
    artport::ColourMatcher ega_matcher(ega);
    EXPECT_EQ(ega_matcher.nearest(Rgb{250, 240, 90}), 14) << "a pale yellow";
    EXPECT_EQ(ega_matcher.nearest(Rgb{150, 80, 10}), 6) << "a brown";
    const artport::Lab white = artport::to_lab(Rgb{255, 255, 255});
    EXPECT_NEAR(white.l, 100.0f, 0.01f);
    EXPECT_NEAR(white.a, 0.0f, 0.01f);
}

// A slot of the table not yet used must not pass for the answer of black: black asked first
// of a palette where it is not colour 0 is still found where it is.
TEST(ColourMatch, BlackAskedFirstIsFoundWhereItIs) {
    artport::ColourMatcher matcher({Rgb{255, 255, 255}, Rgb{0, 0, 0}});
    EXPECT_EQ(matcher.nearest(Rgb{0, 0, 0}), 1);
    EXPECT_EQ(matcher.nearest(Rgb{10, 10, 10}), 1);
    EXPECT_EQ(matcher.nearest(Rgb{250, 250, 250}), 0);
}

// Many colours share a slot of the table; each gets its own answer, the same as the search
// of the palette gives, however the colours follow one another.
TEST(ColourMatch, RememberedAnswersAreTheAnswers) {
    const auto vga = artport::mode_palette(*artport::find_mode(19));
    artport::ColourMatcher matcher(vga);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 20000; ++i) {
            const Rgb colour{static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 101 >> 3),
                             static_cast<uint8_t>(i * 7 + pass)};
            ASSERT_EQ(matcher.nearest(colour), matcher.nearest(artport::to_lab(colour)))
                << int(colour.r) << " " << int(colour.g) << " " << int(colour.b);
        }
    }
}

// An empty palette answers colour 0 rather than reading past it.
TEST(ColourMatch, AnEmptyPaletteAnswersColourZero) {
    artport::ColourMatcher matcher({});
    EXPECT_EQ(matcher.nearest(Rgb{1, 2, 3}), 0);
}

TEST(ColourMatch, ChannelsPastTheirRangeAreClamped) {
    expect_same_place(artport::to_lab(-40.5f, 300.0f, 128.0f), artport::to_lab(Rgb{0, 255, 128}),
                      "past both ends");
    expect_same_place(artport::to_lab(12.0f, 200.0f, 64.0f), artport::to_lab(Rgb{12, 200, 64}),
                      "within the range, as the 8-bit colour");
}

} // namespace
