// A .PIF font as a sheet of glyphs sixteen a row: the three sample fonts joined by the font
// joiner show each glyph where the join put it; a font cut short shows the glyphs it holds; the
// labels give each row and column its character numbers.
#include <gtest/gtest.h>

#include <set>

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
    const auto made =
        artport_test::artport_here(dir.path(), {"png", "ALL.PIF", "ALL.png", "--no-labels"});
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

// The pixels of the block of the sheet from (x, y), w x h.
std::vector<uint8_t> block(const test::ReadPng& sheet, uint32_t x, uint32_t y, uint32_t w,
                           uint32_t h) {
    std::vector<uint8_t> pixels;
    for (uint32_t r = 0; r < h; ++r) {
        for (uint32_t c = 0; c < w; ++c) {
            pixels.push_back(sheet.at(x + c, y + r));
        }
    }
    return pixels;
}

// Labelled, the sheet is the unlabelled one moved right and down by its margins, which hold
// nothing but the grey digits: a label for each column and each row, all different, and the
// 96-character font's first row labelled as the 256-character font's third (characters 20h on).
TEST(FontSheet, LabelsNameEachRowAndColumnByItsCharacterNumbers) {
    test::TempDir dir;
    for (const auto& sample : samples::pif_samples()) {
        test::write_file(dir / sample.name, samples::pif_font(sample, test::fonts()));
    }
    ASSERT_EQ(
        test::run_executable(KERNWELD_EXE, {"LATIN", "GREEK", "BOX", "ALL"}, dir.path()).status, 0);
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"png", "ALL.PIF", "plain.png", "--no-labels"},
                                               {"png", "ALL.PIF", "labelled.png"},
                                               {"png", "LATIN.PIF", "latin.png", "--labels"}}) {
        const auto made = artport_test::artport_here(dir.path(), args);
        ASSERT_EQ(made.status, 0) << made.err;
    }
    const auto plain = test::read_png((dir / "plain.png").string());
    const auto labelled = test::read_png((dir / "labelled.png").string());
    const auto latin = test::read_png((dir / "latin.png").string());
    constexpr uint32_t LEFT = 9, TOP = 7;
    ASSERT_EQ(labelled.width, plain.width + LEFT);
    ASSERT_EQ(labelled.height, plain.height + TOP);
    ASSERT_EQ(labelled.palette.size(), 3u);
    EXPECT_EQ(block(labelled, LEFT, TOP, plain.width, plain.height), plain.pixels);
    // As text: GCC 12's optimiser misjudges comparisons of byte vectors inside a set.
    std::set<std::string> column_labels, row_labels;
    for (uint32_t y = 0; y < labelled.height; ++y) {
        for (uint32_t x = 0; x < labelled.width; ++x) {
            if (x < LEFT || y < TOP) {
                EXPECT_TRUE(labelled.at(x, y) == 0 || labelled.at(x, y) == 2) << x << "," << y;
            }
        }
    }
    for (uint32_t c = 0; c < 16; ++c) {
        const auto label = block(labelled, LEFT + c * CELL_W, 0, CELL_W, TOP);
        column_labels.insert(std::string(label.begin(), label.end()));
    }
    for (uint32_t r = 0; r < 16; ++r) {
        const auto label = block(labelled, 0, TOP + r * CELL_H, LEFT, CELL_H);
        row_labels.insert(std::string(label.begin(), label.end()));
    }
    EXPECT_EQ(column_labels.size(), 16u);
    EXPECT_EQ(row_labels.size(), 16u);
    EXPECT_EQ(block(latin, 0, TOP, LEFT, CELL_H),
              block(labelled, 0, TOP + 2 * CELL_H, LEFT, CELL_H))
        << "a 96-character font begins at character 20h";
    const auto refused = artport_test::artport_here(
        dir.path(), {"png", "ALL.PIF", "both.png", "--labels", "--no-labels"});
    EXPECT_EQ(refused.status, 2);
}

TEST(FontSheet, AFontCutShortShowsTheWholeGlyphsItHolds) {
    std::vector<uint8_t> font = samples::filled_pif_font(0xFF);
    font.resize(32 + 20 * RECORD + 5); // 20 whole glyphs and a piece
    const auto header = artport::read_pif(font);
    ASSERT_TRUE(header.ok());
    EXPECT_EQ(header.value().glyphs_expected, 96);
    EXPECT_EQ(header.value().glyphs_present, 20);
    const auto sheet = artport::font_sheet(header.value(), font, artport::SheetLabels::none);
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
    EXPECT_FALSE(artport::font_sheet(header.value(), font, artport::SheetLabels::none).ok());
    EXPECT_FALSE(artport::read_pif(std::vector<uint8_t>(31, 0)).ok());
    std::vector<uint8_t> huge(32, 0);
    huge[4] = huge[5] = 255;
    huge[6] = 0x45; // 256 glyphs of 2040 x 255 pixels
    const auto big = artport::read_pif(huge);
    ASSERT_TRUE(big.ok());
    EXPECT_FALSE(artport::font_sheet(big.value(), huge, artport::SheetLabels::none).ok());
}

} // namespace
