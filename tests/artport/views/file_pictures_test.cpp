// Each kind of file as its program shows it, from the choices picture_of_file makes: the kind
// by the name, else by the first bytes; the mode, the file's own unless one is asked for; mode
// 19's colours from the palette asked for, else the one beside the picture, else the default;
// and a file that is no picture refused with the status that says whose fault it is.
#include <gtest/gtest.h>

#include "artport/views/file_pictures.h"
#include "artport/writers/pcx_writer.h"
#include "support/test_helpers.h"

namespace {

using Bytes = std::vector<uint8_t>;
using artport::Rgb;

artport::Palette grey_ramp() {
    artport::Palette palette;
    for (int i = 0; i < 256; ++i) {
        palette.push_back({static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i), 0});
    }
    return palette;
}

Bytes mode_19_picture() {
    const auto& mode = *artport::find_mode(19);
    return artport::pcx_file(mode, Bytes(320 * 200, 7), grey_ramp());
}

artport::Palette palette_from(const Bytes& file) {
    return artport::palette_from_dac(file.data());
}

// The files are named as in the folder they are in: the displays of modes 17 and 19 read no
// file of a name of 80 characters or more, which a temporary folder's path could make.
class FilePictures : public testing::Test {
protected:
    void write(const std::string& name, const Bytes& bytes) const {
        test::write_file(dir_ / name, bytes);
    }

    test::TempDir dir_;
    test::CurrentFolder in_{dir_.path()};
};

// The palette file beside the picture is passed over when it is not one of 768 bytes, as the
// sprite cutter passes it over; one asked for is never passed over.
TEST_F(FilePictures, Mode19TakesTheColoursOfThePaletteAskedForElseBesideElseTheDefault) {
    const Bytes ramp = artport::palette_file(grey_ramp());
    Bytes other = ramp;
    other[0] = 1;
    write("BESIDE.PCX", mode_19_picture());
    write("BESIDE.p13", ramp);
    write("OTHER.p13", other);
    write("SHORT.PCX", mode_19_picture());
    write("SHORT.p13", Bytes(767, 9));
    write("ALONE.PCX", mode_19_picture());
    const auto vga = artport::mode_palette(*artport::find_mode(19));
    const struct {
        const char* picture;
        const char* asked;
        artport::Palette palette;
    } cases[] = {
        {"BESIDE.PCX", "", palette_from(ramp)},
        {"BESIDE.PCX", "OTHER.p13", palette_from(other)},
        {"SHORT.PCX", "", vga},
        {"ALONE.PCX", "", vga},
        {"ALONE.PCX", "BESIDE.p13", palette_from(ramp)},
    };
    for (const auto& c : cases) {
        const auto picture = artport::picture_of_file(c.picture, {0, c.asked});
        ASSERT_TRUE(picture.ok()) << c.picture << ": " << picture.error().message;
        EXPECT_EQ(picture.value().palette, c.palette) << c.picture << " " << c.asked;
        EXPECT_EQ(picture.value().at(5, 5), 7) << c.picture;
    }
    // In a 16-colour mode the palette file beside is not looked at.
    const auto in_13 = artport::picture_of_file("BESIDE.PCX", {13, {}});
    ASSERT_TRUE(in_13.ok());
    EXPECT_EQ(in_13.value().palette, artport::mode_palette(*artport::find_mode(13)));
    const auto short_asked = artport::picture_of_file("ALONE.PCX", {0, "SHORT.p13"});
    ASSERT_FALSE(short_asked.ok());
    EXPECT_EQ(short_asked.error().status, 1);
}

// A name of no known extension is told by its first bytes.
TEST_F(FilePictures, ANameOfNoKnownExtensionIsToldByItsFirstBytes) {
    write("PCX.DAT", mode_19_picture());
    write("CGA.DAT", Bytes{'p', 'q', 80, 0x1B});
    write("TEXT.DAT", Bytes{'h', 'e', 'l', 'l', 'o'});
    const auto pcx = artport::picture_of_file("PCX.DAT", {});
    ASSERT_TRUE(pcx.ok()) << pcx.error().message;
    EXPECT_EQ(pcx.value().palette.size(), 256u) << "shown in mode 19, the header's";
    const auto cga = artport::picture_of_file("CGA.DAT", {});
    ASSERT_TRUE(cga.ok()) << cga.error().message;
    EXPECT_EQ(cga.value().width, 320) << "the converter's mode 13";
    EXPECT_EQ(cga.value().palette.size(), 16u);
    const auto text = artport::picture_of_file("TEXT.DAT", {});
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().status, 1);
    EXPECT_EQ(text.error().message,
              "TEXT.DAT"
              ": not a kind of file artport knows (.pcx, .spe, .sph, .spm, .cga, .pif)");
}

// A sprite is shown in the mode the sprite cutter starts in when that mode saves its kind,
// else in the first that does; its colours are its mode's, a palette asked for only for .spm.
TEST_F(FilePictures, ASpriteIsShownInItsOwnModeUnlessOneThatSavesItIsAsked) {
    write("S.spe", Bytes(2048 + 100, 0xFF)); // a longer file shows its first 2048 bytes
    write("S.sph", Bytes(512, 0x80));
    write("S.spm", Bytes(1024, 7));
    write("RAMP.p13", artport::palette_file(grey_ramp()));
    const struct {
        const char* name;
        int mode;
        const char* palette;
        int side, aspect_x, aspect_y;
        std::size_t colours;
        uint8_t first_pixel;
    } cases[] = {
        {"S.spe", 0, "", 64, 12, 5, 16, 15},
        {"S.spe", 13, "", 64, 6, 5, 16, 15},
        {"S.spe", 16, "RAMP.p13", 64, 48, 35, 16, 15},
        {"S.sph", 0, "", 64, 1, 1, 2, 1},
        {"S.spm", 0, "", 32, 6, 5, 256, 7},
        {"S.spm", 0, "RAMP.p13", 32, 6, 5, 256, 7},
    };
    for (const auto& c : cases) {
        const auto picture = artport::picture_of_file(c.name, {c.mode, c.palette});
        ASSERT_TRUE(picture.ok()) << c.name << ": " << picture.error().message;
        const auto& p = picture.value();
        EXPECT_EQ(p.width, c.side) << c.name << " " << c.mode;
        EXPECT_EQ(p.height, c.side) << c.name << " " << c.mode;
        EXPECT_EQ(p.aspect_x, c.aspect_x) << c.name << " " << c.mode;
        EXPECT_EQ(p.aspect_y, c.aspect_y) << c.name << " " << c.mode;
        ASSERT_EQ(p.palette.size(), c.colours) << c.name << " " << c.mode;
        EXPECT_EQ(p.at(0, 0), c.first_pixel) << c.name << " " << c.mode;
    }
    const auto ramp = artport::picture_of_file("S.spm", {0, "RAMP.p13"});
    ASSERT_TRUE(ramp.ok());
    EXPECT_EQ(ramp.value().palette[7], palette_from(artport::palette_file(grey_ramp()))[7]);
}

// What does not fit the file is the request's fault (2), a file that is no picture its own (1).
TEST_F(FilePictures, RefusalsSayWhoseFaultTheyAre) {
    write("S.spe", Bytes(2047, 0));
    write("S.p13", Bytes(768, 0));
    write("F.PIF", Bytes(20, 0));
    Bytes font(32 + 96 * 17, 0);
    font[4] = 1;  // bytes a row
    font[5] = 16; // rows a glyph
    write("G.PIF", font);
    const struct {
        const char* name;
        int mode;
        int status;
        const char* reason;
    } cases[] = {
        {"S.spe", 0, 1, "a .spe sprite is 2048 bytes, this file 2047"},
        {"S.p13", 0, 2, "a palette file holds no picture (artport info describes it)"},
        {"G.PIF", 13, 2, "a font is shown as a sheet of glyphs, in no display mode"},
        {"F.PIF", 0, 1, ""},
    };
    for (const auto& c : cases) {
        const auto picture = artport::picture_of_file(c.name, {c.mode, {}});
        ASSERT_FALSE(picture.ok()) << c.name;
        EXPECT_EQ(picture.error().status, c.status) << c.name;
        EXPECT_EQ(picture.error().message.rfind(std::string(c.name) + ": " + c.reason, 0), 0u)
            << picture.error().message;
    }
}

} // namespace
