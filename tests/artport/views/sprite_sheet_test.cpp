// The sheet layout both sheet commands use: the sheet drawn for a set of cells holds, wholly,
// exactly the cells it was drawn for, in the same places.
#include <gtest/gtest.h>

#include "artport/views/sprite_sheet.h"

namespace {

TEST(SpriteSheet, CutsUpTheSheetItLaysOut) {
    const struct {
        int count, side, gap, columns;
        int across, down; // the layout's columns and rows
    } cases[] = {
        {1, 64, 1, 0, 1, 1},   {3, 64, 1, 0, 3, 1},    {16, 32, 1, 0, 16, 1}, {17, 32, 1, 0, 16, 2},
        {32, 32, 0, 0, 16, 2}, {33, 64, 7, 0, 16, 3},  {5, 64, 1, 2, 2, 3},   {3, 32, 1, 8, 3, 1},
        {7, 32, 31, 1, 1, 7},  {10, 64, 0, 10, 10, 1},
    };
    for (const auto& c : cases) {
        const auto sheet = artport::sheet_of(c.count, c.side, c.gap, c.columns);
        ASSERT_TRUE(sheet.ok()) << sheet.error();
        const artport::SheetLayout& drawn = sheet.value();
        EXPECT_EQ(drawn.columns, c.across) << c.count;
        EXPECT_EQ(drawn.rows, c.down) << c.count;
        EXPECT_EQ(drawn.width(), c.across * c.side + (c.across - 1) * c.gap);
        EXPECT_EQ(drawn.height(), c.down * c.side + (c.down - 1) * c.gap);
        const auto cut = artport::cells_on(drawn.width(), drawn.height(), c.side, c.gap);
        EXPECT_EQ(cut.columns, drawn.columns) << c.count;
        EXPECT_EQ(cut.rows, drawn.rows) << c.count;
        for (int i = 0; i < drawn.cells(); ++i) {
            const artport::CellPlace a = drawn.place(i), b = cut.place(i);
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.x, i % c.across * (c.side + c.gap));
            EXPECT_EQ(a.y, i / c.across * (c.side + c.gap));
            EXPECT_LE(a.x + c.side, drawn.width());
            EXPECT_LE(a.y + c.side, drawn.height());
        }
    }
}

// Only a cell that lies wholly on the sheet counts; one pixel short of a cell is no cell.
TEST(SpriteSheet, CountsTheCellsWhollyOnASheet) {
    const struct {
        int width, height, side, gap;
        int columns, rows;
    } cases[] = {
        {64, 64, 64, 1, 1, 1},       {63, 64, 64, 1, 0, 1},
        {64, 63, 64, 1, 1, 0},       {128, 64, 64, 1, 1, 1},
        {129, 64, 64, 1, 2, 1},      {128, 64, 64, 0, 2, 1},
        {200, 100, 32, 4, 5, 2},     {0, 0, 32, 1, 0, 0},
        {4096, 4096, 64, 1, 63, 63}, {4096, 32, 32, 2147483647, 1, 1}, // no overflow on the way
    };
    for (const auto& c : cases) {
        const auto cells = artport::cells_on(c.width, c.height, c.side, c.gap);
        EXPECT_EQ(cells.columns, c.columns) << c.width << " x " << c.height << " gap " << c.gap;
        EXPECT_EQ(cells.rows, c.rows) << c.width << " x " << c.height << " gap " << c.gap;
    }
}

TEST(SpriteSheet, RefusesASheetPastTheLargestWithItsSize) {
    EXPECT_TRUE(artport::sheet_of(128, 32, 0, 128).ok()); // 4096 across
    const auto wide = artport::sheet_of(129, 32, 0, 129);
    ASSERT_FALSE(wide.ok());
    EXPECT_NE(wide.error().find("4128 x 32"), std::string::npos) << wide.error();
    const auto tall = artport::sheet_of(2, 64, 2147483647, 1);
    ASSERT_FALSE(tall.ok());
    EXPECT_NE(tall.error().find("64 x 2147483775"), std::string::npos) << tall.error();
    EXPECT_FALSE(artport::sheet_of(2147483647, 64, 1, 0).ok());
}

} // namespace
