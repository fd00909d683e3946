// artport sheet: sprite files as one indexed PNG in the display's exact colours, each sprite in
// the cell the index names, the cells a gap of colour 0 apart; refused with nothing written
// when the sprites are not all of one kind or a file is unfit.
#include <gtest/gtest.h>

#include <sstream>

#include "artport/views/display_colours.h"
#include "tests/artport/artport_support.h"
#include "tests/artport/commands/sheet_fixtures.h"

namespace {

using artport_test::artport_here;
using sheet_test::with;

struct IndexLine {
    std::string name;
    uint32_t x = 0, y = 0, width = 0, height = 0;
};

std::vector<IndexLine> read_index(const std::filesystem::path& path) {
    std::istringstream text(test::read_file(path));
    std::vector<IndexLine> lines;
    IndexLine line;
    while (text >> line.name >> line.x >> line.y >> line.width >> line.height) {
        lines.push_back(line);
    }
    return lines;
}

// The sheet's size, its palette (the mode's entries, exactly) and its pixel-aspect tag follow
// the kind of sprite, --mode, --columns and --gap.
TEST(ArtportSheet, HasTheSizeColoursAndAspectOfTheSpritesDisplay) {
    const struct {
        const char* label;
        const char* extension;
        int count;
        std::vector<std::string> options;
        uint32_t width, height;
        int palette_mode; // whose colours; 0: the palette file's
        uint32_t phys_x, phys_y;
    } cases[] = {
        {"spe shown as artport png shows it", ".spe", 3, {}, 3 * 64 + 2, 64, 14, 12, 5},
        {"spe in mode 13", ".spe", 3, {"--mode", "13"}, 194, 64, 13, 6, 5},
        {"spe in mode 16", ".spe", 2, {"--mode", "16"}, 129, 64, 16, 48, 35},
        {"sph", ".sph", 2, {}, 129, 64, 17, 1, 1},
        {"sph given its own mode", ".sph", 2, {"--mode", "17"}, 129, 64, 17, 1, 1},
        {"spm in mode 19's default colours", ".spm", 4, {}, 4 * 32 + 3, 32, 19, 6, 5},
        {"spm in a palette file's", ".spm", 4, {"--palette", "P.p13"}, 131, 32, 0, 6, 5},
        {"no gap", ".spe", 3, {"--gap", "0"}, 192, 64, 14, 12, 5},
        {"a wide gap, two a row", ".sph", 3, {"--gap", "5", "--columns", "2"}, 133, 133, 17, 1, 1},
        {"one a row", ".spm", 3, {"--columns", "1"}, 32, 3 * 32 + 2, 19, 6, 5},
        {"more columns than sprites", ".spm", 3, {"--columns", "8"}, 98, 32, 19, 6, 5},
        // No gap lies beside a single cell, however wide it is asked to be.
        {"one sprite, the widest gap", ".spe", 1, {"--gap", "2147483647"}, 64, 64, 14, 12, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempDir dir;
        test::write_file(dir / "P.p13", sheet_test::palette_file());
        const auto names = sheet_test::write_sprites(dir.path(), "S", c.extension, c.count);
        const auto run =
            artport_here(dir.path(), with(with(with({"sheet"}, names), {"OUT.png"}), c.options));
        ASSERT_EQ(run.status, 0) << run.err;
        const test::ReadPng png = test::read_png((dir / "OUT.png").string());
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        const artport::Palette expected =
            c.palette_mode == 0 ? artport::palette_from_dac(sheet_test::palette_file().data())
                                : artport::mode_palette(*artport::find_mode(c.palette_mode));
        EXPECT_EQ(artport_test::palette_of(png), expected);
        EXPECT_TRUE(png.has_phys);
        EXPECT_EQ(png.phys_x, c.phys_x);
        EXPECT_EQ(png.phys_y, c.phys_y);
    }
}

// Without --columns the sprites go in one row up to 16, then rows of 16; each sprite's colour
// numbers stand in the cell its line of the index names, in the order given.
TEST(ArtportSheet, PutsEachSpriteWhereTheIndexSays) {
    const struct {
        int count;
        std::vector<std::string> options;
        int columns, rows;
    } cases[] = {
        {1, {}, 1, 1},
        {5, {}, 5, 1},
        {16, {}, 16, 1},
        {17, {}, 16, 2},
        {33, {}, 16, 3},
        {5, {"--columns", "2"}, 2, 3},
        {4, {"--columns", "4", "--gap", "0"}, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " sprites");
        test::TempDir dir;
        auto names = sheet_test::write_sprites(dir.path(), "W", ".spm", c.count);
        // Given out of their order: the sheet keeps the order of the command line.
        std::reverse(names.begin(), names.end());
        const auto run = artport_here(
            dir.path(),
            with(with(with({"sheet"}, names), {"W.png", "--index", "W.txt"}), c.options));
        ASSERT_EQ(run.status, 0) << run.err;
        const test::ReadPng png = test::read_png((dir / "W.png").string());
        ASSERT_TRUE(png.ok);
        const auto index = read_index(dir / "W.txt");
        ASSERT_EQ(index.size(), names.size());
        const uint32_t gap = c.options.size() == 4 ? 0 : 1;
        EXPECT_EQ(png.width, c.columns * 32 + (c.columns - 1) * gap);
        EXPECT_EQ(png.height, c.rows * 32 + (c.rows - 1) * gap);
        const auto layout = sheet_test::layout_of(".spm");
        for (std::size_t i = 0; i < names.size(); ++i) {
            const IndexLine& line = index[i];
            EXPECT_EQ(line.name, names[i]);
            EXPECT_EQ(line.x, i % c.columns * (32 + gap));
            EXPECT_EQ(line.y, i / c.columns * (32 + gap));
            EXPECT_EQ(line.width, 32u);
            EXPECT_EQ(line.height, 32u);
            const auto cell =
                artport_test::square(png.pixels, static_cast<int>(png.width),
                                     static_cast<int>(line.x), static_cast<int>(line.y), 32);
            EXPECT_EQ(cell, artport::unpack_sprite(layout, test::read_bytes(dir / names[i])))
                << names[i];
        }
    }
}

// The gaps, and the cells of a last row that no sprite fills, are colour 0, even between
// sprites of colour 15 throughout.
TEST(ArtportSheet, LeavesTheGapsColourZero) {
    test::TempDir dir;
    const std::vector<std::string> names = {"A.spe", "B.spe", "C.spe"};
    for (const auto& name : names) {
        test::write_file(dir / name, std::vector<uint8_t>(2048, 0xFF));
    }
    const auto run = artport_here(
        dir.path(), with(with({"sheet"}, names), {"S.png", "--columns", "2", "--gap", "3"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const test::ReadPng png = test::read_png((dir / "S.png").string());
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.width, 131u);
    ASSERT_EQ(png.height, 131u);
    for (uint32_t y = 0; y < png.height; ++y) {
        for (uint32_t x = 0; x < png.width; ++x) {
            const bool in_a_cell = (x < 64 || x >= 67) && (y < 64 || y >= 67);
            const bool in_the_empty_cell = x >= 67 && y >= 67;
            ASSERT_EQ(png.at(x, y), in_a_cell && !in_the_empty_cell ? 15 : 0) << x << ", " << y;
        }
    }
}

// An unfit sprite or a mix of kinds stops the sheet with status 1 and the file and the reason
// named; neither the sheet nor the index is written.
TEST(ArtportSheet, RefusesUnfitSpritesAndWritesNothing) {
    const struct {
        const char* label;
        std::vector<std::string> sprites;
        std::vector<std::string> options;
        std::string why;
    } cases[] = {
        {"mixed kinds", {"A.spe", "H.sph"}, {}, "H.sph: a .sph sprite, but A.spe is a .spe"},
        {"mixed kinds later", {"A.spe", "B.spe", "M.spm"}, {}, "M.spm: a .spm sprite"},
        {"not a sprite", {"A.spe", "P.p13"}, {}, "P.p13: not a sprite file"},
        {"too short",
         {"A.spe", "SHORT.spe"},
         {},
         "SHORT.spe: a .spe sprite is 2048 bytes, this file 2047"},
        {"too long", {"LONG.sph"}, {}, "LONG.sph: a .sph sprite is 512 bytes, this file more"},
        {"empty", {"EMPTY.spm"}, {}, "EMPTY.spm: a .spm sprite is 1024 bytes, this file 0"},
        {"missing", {"A.spe", "GONE.spe"}, {}, "GONE.spe: No such file or directory"},
        {"a folder", {"DIR.spe"}, {}, "DIR.spe"},
        {"palette file short",
         {"M.spm"},
         {"--palette", "TINY.p13"},
         "not a palette file of 768 bytes"},
        {"palette file missing", {"M.spm"}, {"--palette", "NO.p13"}, "NO.p13: No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempDir dir;
        test::write_file(dir / "A.spe", sheet_test::sprite_bytes(".spe", 1));
        test::write_file(dir / "B.spe", sheet_test::sprite_bytes(".spe", 2));
        test::write_file(dir / "H.sph", sheet_test::sprite_bytes(".sph", 1));
        test::write_file(dir / "M.spm", sheet_test::sprite_bytes(".spm", 1));
        test::write_file(dir / "P.p13", sheet_test::palette_file());
        test::write_file(dir / "SHORT.spe", std::vector<uint8_t>(2047, 1));
        test::write_file(dir / "LONG.sph", std::vector<uint8_t>(513, 1));
        test::write_file(dir / "EMPTY.spm", std::vector<uint8_t>());
        test::write_file(dir / "TINY.p13", std::vector<uint8_t>(767, 1));
        std::filesystem::create_directory(dir / "DIR.spe");
        const auto before = sheet_test::files_in(dir.path());
        const auto run = artport_here(
            dir.path(),
            with(with(with({"sheet"}, c.sprites), {"OUT.png", "--index", "OUT.txt"}), c.options));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        EXPECT_EQ(sheet_test::files_in(dir.path()), before);
    }
}

// A command line that makes no sense is status 2, said before any file is read.
TEST(ArtportSheet, RefusesACommandLineThatMakesNoSense) {
    const struct {
        std::vector<std::string> args;
        std::string why;
    } cases[] = {
        {{"sheet"}, "sheet needs the sprite files and the PNG to write"},
        {{"sheet", "A.spe"}, "sheet needs the sprite files and the PNG to write"},
        // The sheet forgotten: the last sprite would be written over.
        {{"sheet", "A.spe", "B.spe"}, "the sheet B.spe must end in .png"},
        {{"sheet", "A.spe", "S.png", "--columns", "0"}, "--columns 0 is not a whole number of 1"},
        {{"sheet", "A.spe", "S.png", "--columns", "two"}, "--columns two is not"},
        {{"sheet", "A.spe", "S.png", "--gap", "-1"}, "--gap -1 is not a whole number of 0"},
        {{"sheet", "A.spe", "S.png", "--mode", "15"}, "--mode 15 is not"},
        {{"sheet", "A.spe", "S.png", "--mode", "19"},
         "a .spe sprite is shown in mode 13, 14 or 16, not 19"},
        {{"sheet", "H.sph", "S.png", "--mode", "14"}, "a .sph sprite is shown in mode 17, not 14"},
        {{"sheet", "A.spe", "S.png", "--palette", "P.p13"}, "--palette is for .spm sprites only"},
        {{"sheet", "A.spe", "S.png", "--index", "B.spe"}, "the index B.spe is to be a text file"},
        {{"sheet", "A.spe", "S.png", "--index", "S.PNG"}, "the index S.PNG is to be a text file"},
        {{"sheet", "A.spe", "B.spe", "S.png", "--gap", "5000"},
         "S.png: the sheet would be 5128 x 64, larger than the 4096 x 4096"},
        {{"sheet", "A.spe", "B.spe", "S.png", "--columns", "1", "--gap", "2147483647"},
         "larger than the 4096 x 4096"},
        {{"sheet", "A.spe", "S.png", "--aspect"}, "sheet takes no option --aspect"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        test::write_file(dir / "A.spe", sheet_test::sprite_bytes(".spe", 1));
        test::write_file(dir / "B.spe", sheet_test::sprite_bytes(".spe", 2));
        test::write_file(dir / "H.sph", sheet_test::sprite_bytes(".sph", 1));
        const auto before = sheet_test::files_in(dir.path());
        const auto run = artport_here(dir.path(), c.args);
        EXPECT_EQ(run.status, 2) << c.why;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        EXPECT_EQ(sheet_test::files_in(dir.path()), before) << c.why;
        EXPECT_EQ(test::read_bytes(dir / "B.spe"), sheet_test::sprite_bytes(".spe", 2));
    }
}

// A sheet as large as a sheet may be is written; one cell more across is not.
TEST(ArtportSheet, TakesTheLargestSheetAndNoLarger) {
    test::TempDir dir;
    test::write_file(dir / "A.spm", sheet_test::sprite_bytes(".spm", 1));
    // 4096 = 128 cells of 32 with no gap.
    std::vector<std::string> names(128, "A.spm");
    auto run = artport_here(
        dir.path(), with(with({"sheet"}, names), {"S.png", "--gap", "0", "--columns", "128"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::read_png((dir / "S.png").string()).width, 4096u);
    names.push_back("A.spm");
    run = artport_here(dir.path(),
                       with(with({"sheet"}, names), {"T.png", "--gap", "0", "--columns", "129"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "T.png"));
}

} // namespace
