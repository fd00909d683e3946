// A .PIF font as a sheet of glyphs sixteen a row: the three sample fonts joined by the font
// joiner show each glyph where the join put it; a font cut short shows the glyphs it holds.
#include <gtest/gtest.h>

#include "artport/views/font_view.h"
#include "samples/pif_samples.h"
#include "tests/artport/artport_support.h"

namespace {

constexpr int CELL_W = 8, CELL_H = 16, RECORD = 17;

// Whether the sheet's cell for character c shows the glyph record of `font` at `glyph`.
bool cell_shows(const test::ReadPng& sheet, int c, const std::vector<uint8_t>& font, int glyph) {
    for (int r = 0; r < CELL_H; ++r) {
        const uint8_t row = font[32 + static_cast<std::size_t>(glyph * RECORD + 1 + r)];
        for (int x = 0; x < CELL_W; ++x) {
            const auto px = static_cast<uint32_t>(c % 16 * CELL_W + x);
            const auto py = static_cast<uint32_t>(c / 16 * CELL_H + r);
            if (sheet.at(px, py) != (row >> (7 - x) & 1)) {
                return false;
            }
        }
    }
    return true;
}

TEST(FontSheet, JoinedFontShowsEachFontsGlyphsWhereTheJoinPutThem) {
    test::TempDir dir;
    std::vector<std::vector<uint8_t>> fonts;
    for (const auto& sample : samples::pif_samples()) {
        fonts.push_back(samples::pif_font(sample, test::fonts()));
        test::write_file(dir / sample.name, fonts.back());
    }
    const auto joined =
        test::run_executable(KERNWELD_EXE, {"LATIN", "GREEK", "BOX", "ALL"}, dir.path());
    ASSERT_EQ(joined.status, 0) << joined.out;
    const auto made = artport_test::artport_here(dir.path(), {"png", "ALL.PIF", "ALL.png"});
    ASSERT_EQ(made.status, 0) << made.err;
    const test::ReadPng sheet = test::read_png((dir / "ALL.png").string());
    ASSERT_EQ(sheet.width, 16u * CELL_W);
    ASSERT_EQ(sheet.height, 16u * CELL_H);
    const auto& latin = fonts[0];
    const auto& greek = fonts[1];
    const auto& box = fonts[2];
    for (int c = 0; c < 256; ++c) {
        const bool right = c < 32    ? cell_shows(sheet, c, box, c)
                           : c < 128 ? cell_shows(sheet, c, latin, c - 32)
                           : c < 160 ? cell_shows(sheet, c, box, c - 128 + 32)
                                     : cell_shows(sheet, c, greek, c - 160);
        EXPECT_TRUE(right) << "character " << c;
    }
}

TEST(FontSheet, AFontCutShortShowsTheWholeGlyphsItHolds) {
    std::vector<uint8_t> font = samples::filled_pif_font(0xFF);
    font.resize(32 + 20 * RECORD + 5); // 20 whole glyphs and a piece
    const auto header = artport::read_pif(font);
    ASSERT_TRUE(header.ok());
    EXPECT_EQ(header.value().glyphs_expected, 96);
    EXPECT_EQ(header.value().glyphs_present, 20);
    const auto sheet = artport::font_sheet(header.value(), font);
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.value().height, 6 * CELL_H);
    EXPECT_EQ(sheet.value().at(3 * CELL_W, CELL_H), 1) << "glyph 19";
    EXPECT_EQ(sheet.value().at(4 * CELL_W, CELL_H), 0) << "glyph 20 is not whole";
}

TEST(FontSheet, FontsWithoutPixelsOrHeaderAreRefused) {
    std::vector<uint8_t> font = samples::filled_pif_font(0);
    font[4] = 0; // bytes per row
    const auto header = artport::read_pif(font);
    ASSERT_TRUE(header.ok());
    EXPECT_FALSE(artport::font_sheet(header.value(), font).ok());
    EXPECT_FALSE(artport::read_pif(std::vector<uint8_t>(31, 0)).ok());
    std::vector<uint8_t> huge(32, 0);
    huge[4] = huge[5] = 255;
    huge[6] = 0x45; // 256 glyphs of 2040 x 255 pixels
    const auto big = artport::read_pif(huge);
    ASSERT_TRUE(big.ok());
    EXPECT_FALSE(artport::font_sheet(big.value(), huge).ok());
}

} // namespace
