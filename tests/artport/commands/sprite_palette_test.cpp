// A .spm sprite is shown in the colours of the palette file beside it, named as the sprite
// cutter names a picture's, when no --palette is given: by png, by sheet, and in what info says.
#include <gtest/gtest.h>

#include "tests/artport/artport_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using artport_test::artport_here;

// A palette file whose colour i is (i % 64, 63 - i % 64, i / 4) with `shift` added to red.
Bytes palette_file(uint8_t shift) {
    // The 256 colours of three bytes make 768, the size a palette file must have. Each value stays
    // within 0 to 63: i / 4 ends at 255 / 4 = 63, and the shifted red wraps, so with shift 9
    // colour 55 has red 64 % 64 = 0.
    Bytes p13;
    for (int i = 0; i < 256; ++i) {
        p13.push_back(static_cast<uint8_t>((i + shift) % 64));
        p13.push_back(static_cast<uint8_t>(63 - i % 64));
        p13.push_back(static_cast<uint8_t>(i / 4));
    }
    return p13;
}

// A sprite of colour numbers 0 to 255, then 0 to 255 again, and so on.
Bytes sprite() {
    // 1024 bytes are 32 x 32 pixels of one byte each. The cast wraps i at 256, so each colour
    // number is there four times and a wrong palette entry shows.
    Bytes spm(1024);
    for (std::size_t i = 0; i < spm.size(); ++i) {
        spm[i] = static_cast<uint8_t>(i);
    }
    return spm;
}

// The colours of each pixel of a PNG.
std::vector<artport::Rgb> shown(const fs::path& png) {
    // A bad PNG is marked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    const test::ReadPng read = test::read_png(png.string());
    EXPECT_TRUE(read.ok) << png;
    return artport_test::colours_of(read);
}

std::vector<artport::Rgb> expected(const artport::Palette& palette) {
    return artport_test::colours(sprite(), palette);
}

TEST(ArtportSpritePalette, PngOfASpriteTakesThePaletteFileBesideIt) {
    test::TempDir dir;
    test::write_file(dir / "SHIP.spm", sprite());
    // With no palette file in the directory yet, mode 19's own colours are what the picture falls
    // back to.
    const auto defaults = artport::mode_palette(*artport::find_mode(19));
    ASSERT_EQ(artport_here(dir.path(), {"png", "SHIP.spm", "alone.png"}).status, 0);
    EXPECT_EQ(shown(dir / "alone.png"), expected(defaults));

    const Bytes beside = palette_file(0);
    test::write_file(dir / "SHIP.p13", beside);
    ASSERT_EQ(artport_here(dir.path(), {"png", "SHIP.spm", "beside.png"}).status, 0);
    EXPECT_EQ(shown(dir / "beside.png"), expected(artport::palette_from_dac(beside.data())));

    // Shift 9 changes the red of every colour, and SHIP.p13 is still there, so this picture can
    // match only if --palette wins over the file beside the sprite.
    const Bytes other = palette_file(9);
    test::write_file(dir / "OTHER.p13", other);
    ASSERT_EQ(
        artport_here(dir.path(), {"png", "SHIP.spm", "asked.png", "--palette", "OTHER.p13"}).status,
        0);
    EXPECT_EQ(shown(dir / "asked.png"), expected(artport::palette_from_dac(other.data())));
}

TEST(ArtportSpritePalette, ASheetOfSpritesTakesThePaletteFilesBesideThemWhenTheyAgree) {
    test::TempDir dir;
    for (const char* name : {"A.spm", "B.spm", "C.spm"}) {
        test::write_file(dir / name, sprite());
    }
    // Only B has a palette file. A, with none, does not count as disagreeing and is shown in B's
    // colours.
    const Bytes beside = palette_file(0);
    test::write_file(dir / "B.p13", beside);
    ASSERT_EQ(artport_here(dir.path(), {"sheet", "A.spm", "B.spm", "S.png"}).status, 0);
    const test::ReadPng sheet = test::read_png((dir / "S.png").string());
    ASSERT_TRUE(sheet.ok);
    EXPECT_EQ(artport_test::palette_of(sheet), artport::palette_from_dac(beside.data()));

    // Shift 5 gives each colour another red than B.p13 has, so one sheet palette cannot serve both
    // sprites.
    test::write_file(dir / "C.p13", palette_file(5));
    const auto differ = artport_here(dir.path(), {"sheet", "B.spm", "C.spm", "T.png"});
    EXPECT_EQ(differ.status, 1);
    EXPECT_EQ(differ.err, "artport: C.p13: its colours differ from those of B.p13, both beside "
                          "sprites of the sheet: --palette chooses one\n");
    EXPECT_FALSE(fs::exists(dir / "T.png"));
    EXPECT_EQ(
        artport_here(dir.path(), {"sheet", "B.spm", "C.spm", "T.png", "--palette", "C.p13"}).status,
        0);
}

TEST(ArtportSpritePalette, InfoSaysWhichColoursASpriteIsShownIn) {
    test::TempDir dir;
    for (const char* name : {"A.spm", "B.spm", "C.spm"}) {
        test::write_file(dir / name, sprite());
    }
    test::write_file(dir / "B.p13", palette_file(0));
    // A file of the wrong size is no error to info: the status stays 0, and the reason stands
    // beside the default colours used instead.
    test::write_file(dir / "C.p13", Bytes(100, 0));
    const auto info = artport_here(dir.path(), {"info", "A.spm", "B.spm", "C.spm"});
    EXPECT_EQ(info.status, 0) << info.out;
    for (const char* line :
         {"A.spm: sprite file\n  .spm, 32 x 32 pixels, 1024 bytes\n  captured in mode 19 (320 x "
          "200, 256 colours)\n  shown by artport png and sheet in mode 19's default colours (no "
          "A.p13 beside it)\n",
          "  shown by artport png and sheet in the colours of B.p13 beside it\n",
          "  shown by artport png and sheet in mode 19's default colours (C.p13: not a palette "
          "file of 768 bytes (100 bytes))\n"}) {
        EXPECT_NE(info.out.find(line), std::string::npos) << line << "\n" << info.out;
    }
}

} // namespace
