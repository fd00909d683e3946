// artport unsheet: a sheet cut into sprite files by the layout artport sheet draws, each cell as
// artport sprite writes its picture, numbered from 1; a sheet of sprites cut up gives them back
// byte for byte.
#include <gtest/gtest.h>

#include "artport/views/display_colours.h"
#include "tests/artport/artport_support.h"
#include "tests/artport/commands/sheet_fixtures.h"

namespace {

using artport_test::artport_here;
using sheet_test::with;

// sheet then unsheet, with the same gap (and palette), gives back every sprite byte for byte,
// and no file beyond those asked for.
TEST(ArtportUnsheet, GivesBackEverySpriteOfASheet) {
    const struct {
        const char* label;
        const char* extension;
        int count;
        std::vector<std::string> sheet_options;
        std::vector<std::string> unsheet_options;
    } cases[] = {
        {"spe in a row", ".spe", 3, {}, {}},
        {"spe in mode 13, no gap", ".spe", 4, {"--mode", "13", "--gap", "0"}, {"--gap", "0"}},
        {"spe in mode 16, rows", ".spe", 6, {"--mode", "16", "--columns", "3"}, {}},
        {"spe, a last row part empty", ".spe", 5, {"--columns", "2"}, {"--count", "5"}},
        {"sph", ".sph", 3, {}, {}},
        {"sph, a wide gap", ".sph", 4, {"--gap", "9", "--columns", "2"}, {"--gap", "9"}},
        {"spm in mode 19's colours", ".spm", 3, {}, {}},
        {"spm in a palette file's", ".spm", 4, {"--palette", "P.p13"}, {"--palette", "P.p13"}},
        {"spm, 17 in two rows",
         ".spm",
         17,
         {"--palette", "P.p13"},
         {"--palette", "P.p13", "--count", "17"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempDir dir;
        test::write_file(dir / "P.p13", sheet_test::palette_file());
        const auto names = sheet_test::write_sprites(dir.path(), "S", c.extension, c.count);
        auto run = artport_here(dir.path(),
                                with(with(with({"sheet"}, names), {"SHEET.png"}), c.sheet_options));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto before = sheet_test::files_in(dir.path());
        const std::string pattern = std::string("BACK%02d") + c.extension;
        run = artport_here(dir.path(), with({"unsheet", "SHEET.png", pattern}, c.unsheet_options));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        for (int i = 1; i <= c.count; ++i) {
            char back[32];
            std::snprintf(back, sizeof back, pattern.c_str(), i);
            EXPECT_EQ(test::read_bytes(dir / back), sheet_test::sprite_bytes(c.extension, i))
                << back;
        }
        EXPECT_EQ(sheet_test::files_in(dir.path()).size(), before.size() + c.count);
    }
}

// An indexed picture of side x side cells in colour numbers; cell i (from 0) all colour
// `colour_of(i)`, the rest colour 0.
artport::IndexedPicture sheet_picture(int width, int height, int side, int gap, int cells,
                                      const artport::Palette& palette, int first_colour) {
    artport::IndexedPicture sheet{width, height, {}, palette, 1, 1};
    sheet.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    const int across = (width + gap) / (side + gap);
    for (int i = 0; i < cells; ++i) {
        const int x0 = i % across * (side + gap), y0 = i / across * (side + gap);
        for (int y = y0; y < y0 + side; ++y) {
            for (int x = x0; x < x0 + side; ++x) {
                sheet.pixels[static_cast<std::size_t>(y) * width + x] =
                    static_cast<uint8_t>(first_colour + i);
            }
        }
    }
    return sheet;
}

// Without --count every cell wholly on the sheet is cut, numbered left to right, then top to
// bottom; a strip narrower than a cell at the right or the bottom is no cell.
TEST(ArtportUnsheet, CutsEveryCellWhollyOnTheSheetInReadingOrder) {
    test::TempDir dir;
    // 3 cells across (3 x 32 + 2 gaps = 98) and a strip of 20; 2 down (65) and a strip of 10.
    const auto palette = artport::mode_palette(*artport::find_mode(19));
    artport_test::write_png(dir / "S.png", sheet_picture(118, 75, 32, 1, 6, palette, 1));
    const auto run = artport_here(dir.path(), {"unsheet", "S.png", "C%d.spm"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(test::read_bytes(dir / ("C" + std::to_string(i) + ".spm")),
                  std::vector<uint8_t>(1024, static_cast<uint8_t>(i)))
            << i;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "C7.spm"));
    EXPECT_FALSE(std::filesystem::exists(dir / "C0.spm"));
}

// --count takes the first cells only; a cell of the sheet no sprite filled is colour 0.
TEST(ArtportUnsheet, TakesTheFirstCellsOfCount) {
    test::TempDir dir;
    // Black and then white three times: cells 1 to 3 white, the empty fourth black.
    const artport::Palette palette = {{0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}};
    artport_test::write_png(dir / "S.png", sheet_picture(129, 129, 64, 1, 3, palette, 1));
    auto run = artport_here(dir.path(), {"unsheet", "S.png", "A%d.sph", "--count", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "A2.sph"));
    EXPECT_FALSE(std::filesystem::exists(dir / "A3.sph"));
    run = artport_here(dir.path(), {"unsheet", "S.png", "B%d.sph"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::read_bytes(dir / "B3.sph"), std::vector<uint8_t>(512, 0xFF));
    EXPECT_EQ(test::read_bytes(dir / "B4.sph"), std::vector<uint8_t>(512, 0));
}

// A sheet edited in colours not quite the display's: each cell becomes the sprite file
// artport sprite makes of that cell's picture.
TEST(ArtportUnsheet, MakesEachCellAsArtportSpriteMakesIt) {
    const struct {
        const char* extension;
        int mode;
    } kinds[] = {{".spe", 14}, {".sph", 17}, {".spm", 19}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.extension);
        test::TempDir dir;
        const int side = kind.mode == 19 ? 32 : 64;
        // Each colour a little off the mode's own, and every colour number in a cell.
        artport::Palette palette = artport::mode_palette(*artport::find_mode(kind.mode));
        for (auto& colour : palette) {
            colour.r = static_cast<uint8_t>(colour.r ^ 9);
            colour.b = static_cast<uint8_t>(colour.b < 128 ? colour.b + 20 : colour.b - 20);
        }
        artport::IndexedPicture sheet = sheet_picture(2 * side + 1, side, side, 1, 0, palette, 0);
        for (std::size_t i = 0; i < sheet.pixels.size(); ++i) {
            sheet.pixels[i] = static_cast<uint8_t>((i * 7 + i / 5) % palette.size());
        }
        artport_test::write_png(dir / "S.png", sheet);
        const std::string pattern = std::string("U%d") + kind.extension;
        const auto run = artport_here(dir.path(), {"unsheet", "S.png", pattern});
        ASSERT_EQ(run.status, 0) << run.err;
        for (int cell = 0; cell < 2; ++cell) {
            artport::IndexedPicture one{side, side, {}, palette, 1, 1};
            one.pixels =
                artport_test::square(sheet.pixels, sheet.width, cell * (side + 1), 0, side);
            artport_test::write_png(dir / "CELL.png", one);
            const std::string own = std::string("OWN") + kind.extension;
            const auto sprite = artport_here(dir.path(), {"sprite", "CELL.png", own});
            ASSERT_EQ(sprite.status, 0) << sprite.err;
            EXPECT_EQ(test::read_bytes(dir / ("U" + std::to_string(cell + 1) + kind.extension)),
                      test::read_bytes(dir / own))
                << cell;
        }
    }
}

// A sheet that cannot be read or is unfit is status 1 with the file and the reason named, and
// no sprite file is written; a command line that makes no sense is status 2.
TEST(ArtportUnsheet, RefusesWhatItCannotCutAndWritesNothing) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::string why;
    } cases[] = {
        {{"unsheet", "SMALL.png", "A%d.spe"},
         1,
         "SMALL.png: the sheet is 63 x 100, smaller than a 64 x 64 cell"},
        {{"unsheet", "SMALL.png", "A%d.spm"}, 0, ""}, // 63 x 100 holds cells of 32
        {{"unsheet", "SMALL.png", "A%d.spm", "--gap", "40", "--count", "2"},
         1,
         "SMALL.png: the sheet is 63 x 100: it holds 1 cell of 32 x 32 (--gap 40), not the 2"},
        {{"unsheet", "SMALL.png", "A%d.spm", "--count", "4"},
         1,
         "it holds 3 cells of 32 x 32 (--gap 1), not the 4 of --count"},
        {{"unsheet", "HUGE.png", "A%d.spe"},
         1,
         "HUGE.png: the PNG is 4097 x 64, larger than the "
         "4096 x 4096 a sheet may be"},
        {{"unsheet", "NOT.png", "A%d.spe"}, 1, "NOT.png: not a PNG"},
        {{"unsheet", "GONE.png", "A%d.spe"}, 1, "GONE.png: No such file or directory"},
        {{"unsheet", "SMALL.png", "A%d.spm", "--palette", "GONE.p13"}, 1, "GONE.p13: No such file"},
        {{"unsheet", "SMALL.png", "A.spe"}, 2, "the name pattern \"A.spe\" holds no number"},
        {{"unsheet", "SMALL.png", "A%d%d.spe"}, 2, "holds more than one number"},
        {{"unsheet", "SMALL.png", "A%s.spe"}, 2, "\"%s\" is no number"},
        {{"unsheet", "SMALL.png", "A%d.png"}, 2, "the name pattern A%d.png must end in .spe"},
        {{"unsheet", "SMALL.png", "A%d.spe", "--count", "0"}, 2, "--count 0 is not"},
        {{"unsheet", "SMALL.png", "A%d.spe", "--gap", "-2"}, 2, "--gap -2 is not"},
        {{"unsheet", "SMALL.png", "A%d.sph", "--palette", "P.p13"},
         2,
         "--palette is for .spm sprites only"},
        {{"unsheet", "SMALL.png"}, 2, "unsheet needs the sheet PNG and the name pattern"},
        {{"unsheet", "SMALL.png", "A%d.spe", "B%d.spe"}, 2, "unsheet needs the sheet PNG"},
        {{"unsheet", "SMALL.png", "A%d.spe", "--columns", "2"},
         2,
         "unsheet takes no option --columns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        test::TempDir dir;
        const auto palette = artport::mode_palette(*artport::find_mode(16));
        artport_test::write_png(dir / "SMALL.png", sheet_picture(63, 100, 32, 1, 0, palette, 0));
        artport_test::write_png(dir / "HUGE.png", sheet_picture(4097, 64, 64, 1, 0, palette, 0));
        test::write_file(dir / "NOT.png", std::string("not a picture at all"));
        test::write_file(dir / "P.p13", sheet_test::palette_file());
        const auto before = sheet_test::files_in(dir.path());
        const auto run = artport_here(dir.path(), c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        if (c.status != 0) {
            EXPECT_EQ(sheet_test::files_in(dir.path()), before);
        }
    }
}

} // namespace
