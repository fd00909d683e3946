// The commands that make files, from what they decide: a mode-19 picture's palette file beside
// it, a sprite's size and its colour numbers (an indexed PNG's own, unless a palette file
// disagrees), and a PNG enlarged by whole pixels up to the bound, past which it is refused.
#include <gtest/gtest.h>

#include "artport/commands/commands.h"
#include "artport/writers/pcx_writer.h"
#include "tests/artport/artport_support.h"

namespace {

using artport_test::artport_here;

// Only mode 19 writes a palette file, beside the picture under the name the sprite cutter
// looks for, holding the colours the picture's numbers stand for.
TEST(ArtportCommands, AMode19PictureGetsItsPaletteFileBeside) {
    test::TempDir dir;
    const test::CurrentFolder in(dir.path());
    artport_test::write_png(dir / "P19.png", artport_test::sample_picture(19));
    artport_test::write_png(dir / "P16.png", artport_test::sample_picture(16));
    std::string err;
    ASSERT_EQ(artport::make_pcx({.picture = "P19.png", .output = "SHIP.OLD.PCX", .mode = 19}, err),
              0)
        << err;
    ASSERT_EQ(artport::make_pcx({.picture = "P16.png", .output = "SHIP16.PCX", .mode = 16}, err), 0)
        << err;
    EXPECT_EQ(test::read_bytes(dir / "SHIP.p13"),
              artport::palette_file(artport_test::sample_256_palette()));
    EXPECT_FALSE(std::filesystem::exists(dir / "SHIP16.p13"));
    EXPECT_EQ(err, "");
}

// The sample's palette with colour 200 made white, which mode 19's defaults hold as colour 15.
artport::Palette white_at_200() {
    auto palette = artport::mode_palette(*artport::find_mode(19));
    palette[200] = {255, 255, 255};
    return palette;
}

// A .spm sprite keeps an indexed PNG's own colour numbers, unless the palette file given holds
// other colours at them: then, as any other picture, it is matched to the palette file's.
TEST(ArtportCommands, ASpmSpriteKeepsThePngsNumbersWhereThePaletteAgrees) {
    test::TempDir dir;
    const test::CurrentFolder in(dir.path());
    const artport::IndexedPicture white{32, 32, std::vector<uint8_t>(32 * 32, 200), white_at_200()};
    artport_test::write_png(dir / "W.png", white);
    test::write_file(dir / "AGREES.p13", artport::palette_file(white_at_200()));
    test::write_file(dir / "DEFAULT.p13",
                     artport::palette_file(artport::mode_palette(*artport::find_mode(19))));
    const struct {
        const char* palette;
        uint8_t number;
    } cases[] = {{"", 200}, {"AGREES.p13", 200}, {"DEFAULT.p13", 15}};
    for (const auto& c : cases) {
        std::string err;
        ASSERT_EQ(artport::make_sprite({"W.png", "W.spm", c.palette}, err), 0) << err;
        EXPECT_EQ(test::read_bytes(dir / "W.spm"), std::vector<uint8_t>(1024, c.number))
            << "palette " << c.palette;
    }
}

// A PNG smaller than the sprite is refused naming both sizes, and no sprite file is written.
TEST(ArtportCommands, ASpriteMustBeItsFullSize) {
    test::TempDir dir;
    const test::CurrentFolder in(dir.path());
    const auto ega = artport::mode_palette(*artport::find_mode(16));
    artport_test::write_png(dir / "S.png", {63, 64, std::vector<uint8_t>(63 * 64, 1), ega});
    const struct {
        const char* output;
        const char* message;
    } cases[] = {
        {"S.spe", "artport: S.png: the PNG is 63 x 64, not a .spe sprite of 64 x 64\n"},
        {"S.spm", "artport: S.png: the PNG is 63 x 64, larger than a .spm sprite of 32 x 32\n"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(artport::make_sprite({"S.png", c.output, ""}, err), 1) << c.output;
        EXPECT_EQ(err, c.message);
        EXPECT_FALSE(std::filesystem::exists(dir / c.output));
    }
}

TEST(ArtportCommands, ScaleAndAspectEnlargeByWholePixels) {
    test::TempDir dir;
    artport_test::write_png(dir / "P.png", artport_test::sample_picture(16));
    ASSERT_EQ(artport_here(dir.path(), {"pcx", "P.png", "P.pcx", "--mode", "16"}).status, 0);
    ASSERT_EQ(artport_here(dir.path(), {"png", "P.pcx", "one.png"}).status, 0);
    ASSERT_EQ(artport_here(dir.path(), {"png", "P.pcx", "two.png", "--scale", "2"}).status, 0);
    ASSERT_EQ(artport_here(dir.path(), {"png", "P.pcx", "tall.png", "--aspect"}).status, 0);
    const auto one = test::read_png((dir / "one.png").string());
    const auto two = test::read_png((dir / "two.png").string());
    const auto tall = test::read_png((dir / "tall.png").string());
    EXPECT_EQ(one.phys_x, 48u) << "mode 16's pixels on a 4:3 screen";
    EXPECT_EQ(one.phys_y, 35u);
    ASSERT_EQ(two.width, 1280u);
    ASSERT_EQ(two.height, 700u);
    EXPECT_EQ(two.phys_x, 48u);
    ASSERT_EQ(tall.width, 640u);
    ASSERT_EQ(tall.height, 480u);
    EXPECT_EQ(tall.phys_x, tall.phys_y);
    for (uint32_t y = 0; y < 700; y += 7) {
        for (uint32_t x = 0; x < 1280; x += 3) {
            ASSERT_EQ(two.at(x, y), one.at(x / 2, y / 2));
        }
    }
    for (uint32_t y = 0; y < 480; ++y) {
        ASSERT_EQ(tall.at(100, y), one.at(100, y * 350 / 480));
    }
}

// The width and height a PNG file's header gives, read without decoding its pixels.
std::pair<uint32_t, uint32_t> png_size(const std::filesystem::path& path) {
    const auto bytes = test::read_bytes(path);
    const auto word = [&](std::size_t at) {
        return static_cast<uint32_t>(bytes.at(at) << 24 | bytes.at(at + 1) << 16 |
                                     bytes.at(at + 2) << 8 | bytes.at(at + 3));
    };
    return {word(16), word(20)};
}

// Every scale the help names works with --aspect and without for the largest picture a screen
// gives: mode 17's 640 x 480, and mode 14's 640 x 200 stretched to it. At 16 it is exactly the
// most pixels a PNG may have.
TEST(ArtportCommands, EveryScaleFitsTheLargestScreenWithAndWithoutAspect) {
    test::TempDir dir;
    for (const int mode : {14, 17}) {
        artport_test::write_png(dir / "P.png", artport_test::sample_picture(mode));
        const std::string pcx = "M" + std::to_string(mode) + ".pcx";
        ASSERT_EQ(
            artport_here(dir.path(), {"pcx", "P.png", pcx, "--mode", std::to_string(mode)}).status,
            0);
    }
    const struct {
        const char* pcx;
        const char* scale;
        bool aspect;
        uint32_t width, height;
    } cases[] = {
        {"M17.pcx", "9", true, 5760, 4320}, // --aspect stretches mode 17 by nothing
        {"M17.pcx", "16", false, 10240, 7680},
        {"M14.pcx", "16", true, 10240, 7680},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"png", c.pcx, "OUT.png", "--scale", c.scale};
        if (c.aspect) {
            args.push_back("--aspect");
        }
        const auto run = artport_here(dir.path(), args);
        ASSERT_EQ(run.status, 0) << c.pcx << " --scale " << c.scale << ": " << run.err;
        EXPECT_EQ(png_size(dir / "OUT.png"), std::make_pair(c.width, c.height))
            << c.pcx << " --scale " << c.scale;
    }
}

// Only a font of large glyphs makes a sheet past the bound; the refusal names the size it
// would have and the bound, and writes nothing.
TEST(ArtportCommands, APngPastTheBoundIsRefusedNamingTheBound) {
    test::TempDir dir;
    std::vector<uint8_t> font(32, 0); // a header alone: the sheet is drawn blank
    font[4] = 64;                     // bytes a row: glyphs 512 pixels wide
    font[5] = 64;                     // rows a glyph
    font[6] = 0xFF;                   // 96 glyphs: a sheet of 8192 x 384
    test::write_file(dir / "BIG.PIF", font);
    const auto run =
        artport_here(dir.path(), {"png", "BIG.PIF", "BIG.png", "--scale", "6", "--no-labels"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "artport: BIG.PIF: the PNG would be 49152 x 2304 at --scale 6, more than "
                       "the 78643200 pixels artport writes (the 640 x 480 screen at --scale 16)\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "BIG.png"));
}

} // namespace
