// artport with the tools of other people: PNGs written by Pillow and ImageMagick are read,
// PCX pictures written by netpbm, ImageMagick and Pillow show as those tools decode them, and
// the PNGs artport writes decode alike in Pillow and ImageMagick, and the BDF fonts it writes
// show in Pillow's BDF reader each glyph as the .PIF has it. The real tools are used,
// wherever they are on the PATH; a test is skipped, naming the Debian package, without them.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "support/netpbm.h"
#include "tests/artport/artport_support.h"

namespace {

using artport::Rgb;

// Gives the colour number, 0 to 15, of each pixel in the test picture. The mask keeps it a valid
// index into 16 colours: at x 7, y 5 the terms are 2, 2 and 35, which combine to 35, and 35 & 15
// is 3.
uint8_t pattern(int x, int y) {
    return static_cast<uint8_t>(((x / 3) ^ (y / 2) ^ (x * y)) & 15);
}

// Turns the test library's colour type into artport's, so that what a tool decoded and what
// artport shows can be compared with ==.
Rgb as_rgb(const pc::Rgb& c) {
    return {c.r, c.g, c.b};
}

std::vector<Rgb> ppm_colours(const test::PpmPicture& ppm) {
    std::vector<Rgb> out;
    for (const auto& c : ppm.pixels) {
        out.push_back(as_rgb(c));
    }
    return out;
}

// Writes the picture whose colours ega_colours returns. Both take each pixel from pattern and
// EGA_RGB, so a change to one must be made to the other or every comparison fails.
void write_ega_ppm(const std::filesystem::path& path, int width, int height) {
    test::write_file(path, test::write_ppm(width, height, [](int x, int y) {
                         return test::rgb_of(test::EGA_RGB[pattern(x, y)]);
                     }));
}

std::vector<Rgb> ega_colours(int width, int height) {
    std::vector<Rgb> out;
    // Rows are the outer loop, so pixel (x, y) stands at y * width + x in the list.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.push_back(as_rgb(test::rgb_of(test::EGA_RGB[pattern(x, y)])));
        }
    }
    return out;
}

// A Python 3 on the PATH that has Pillow: the first that imports it.
std::optional<std::string> find_pillow() {
    // getenv may return null, and a stream cannot be built from a null pointer, so an unset PATH
    // is treated as one with no folders.
    std::stringstream folders(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const auto candidate = std::filesystem::path(folder) / "python3";
        // An empty PATH entry is passed over, so a python3 in the current folder is not picked up
        // through it.
        if (folder.empty() || !std::filesystem::exists(candidate)) {
            continue;
        }
        const test::TempDir dir;
        const auto run = test::run_executable(
            candidate.string(), {"-c", "import PIL.Image; print('Pillow', PIL.__version__)"},
            dir.path());
        // Both the exit status and the printed word are needed. A python3 without Pillow fails at
        // the import, and the search goes on to the next folder, since a later Python may have it.
        if (run.status == 0 && run.out.rfind("Pillow", 0) == 0) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

// The members are looked up when a Tools is made, so each test that makes one searches again. An
// empty optional means the tool was not found and must be tested before it is dereferenced.
struct Tools {
    std::optional<std::string> pillow = find_pillow();
    std::optional<std::string> convert = test::find_tool(test::imagemagick_convert());
};

const char* PILLOW_PACKAGE = "Pillow is not installed (Debian package python3-pil)";

// Runs the script in the test's folder, so scripts can name pictures by bare file names. Image is
// already imported for them.
test::RunResult pillow(const std::string& python, const std::string& script,
                       const test::TempDir& dir) {
    return test::run_executable(python, {"-c", "from PIL import Image\n" + script}, dir.path());
}

// Converts a PNG into a mode-13 PCX and back, and gives the colours artport shows.
std::vector<Rgb> through_artport(const test::TempDir& dir, const std::string& png) {
    const auto made = artport_test::artport_here(dir.path(), {"pcx", png, "T.pcx", "--mode", "13"});
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns a list.
    EXPECT_EQ(made.status, 0) << png << ": " << made.err;
    EXPECT_EQ(artport_test::artport_here(dir.path(), {"png", "T.pcx", "T.png"}).status, 0);
    const auto back = test::read_png((dir / "T.png").string());
    return artport_test::colours_of(back);
}

TEST(ArtportInterop, ReadsPngsWrittenByPillowAndImageMagick) {
    const Tools tools;
    test::TempDir dir;
    write_ega_ppm(dir / "pic.ppm", 320, 200);
    const auto want = ega_colours(320, 200);
    if (tools.pillow) {
        // The picture has at most 16 colours, so quantize(16) can keep each of them exactly, and
        // all four files are expected to show the same colours as the PPM.
        const auto made = pillow(*tools.pillow,
                                 "im = Image.open('pic.ppm')\n"
                                 "im.save('pil_rgb.png')\n"
                                 "im.quantize(16).save('pil_palette.png')\n"
                                 "im.convert('RGBA').save('pil_rgba.png')\n"
                                 "im.quantize(16).save('pil_interlaced.png', interlace=1)\n",
                                 dir);
        ASSERT_EQ(made.status, 0) << made.err;
        for (const char* png :
             {"pil_rgb.png", "pil_palette.png", "pil_rgba.png", "pil_interlaced.png"}) {
            EXPECT_TRUE(through_artport(dir, png) == want) << png;
        }
    }
    if (tools.convert) {
        // The part before the colon tells ImageMagick which kind of PNG to write and is no part of
        // the file name.
        for (const char* kind : {"PNG24:im_rgb.png", "PNG8:im_palette.png", "PNG32:im_rgba.png",
                                 "PNG48:im_16bit.png"}) {
            const auto made = test::run_executable(*tools.convert, {"pic.ppm", kind}, dir.path());
            ASSERT_EQ(made.status, 0) << made.err;
            // Cuts the prefix off: in "PNG24:im_rgb.png" the colon is at 5, so the name starts at
            // 6.
            EXPECT_TRUE(through_artport(
                            dir, std::string(kind).substr(std::string(kind).find(':') + 1)) == want)
                << kind;
        }
    }
    // The skip comes last so that the tool that is present is still tested. If both are missing,
    // only Pillow is named.
    if (!tools.pillow || !tools.convert) {
        GTEST_SKIP() << (!tools.pillow ? PILLOW_PACKAGE
                                       : test::missing_tool(test::imagemagick_convert()));
    }
}

// The picture's colours as artport shows a PCX in its own mode; mode 19 with a palette file
// made from the 256 colours at the end of the file, as a user would make it.
std::vector<Rgb> artport_view(const test::TempDir& dir, const std::string& pcx) {
    const std::string bytes = test::read_file(dir / pcx);
    // A 256-colour palette is 768 bytes after a marker byte of 0x0C, 769 in all. The size is
    // tested first because the subtraction is unsigned and would wrap round on a shorter file.
    if (bytes.size() > 769 && bytes[bytes.size() - 769] == 0x0C) {
        std::vector<uint8_t> dac;
        for (std::size_t i = bytes.size() - 768; i < bytes.size(); ++i) {
            // Brings 8-bit colour values down to the 6 bits of the VGA's DAC: 255 becomes 63 and
            // 170 becomes 42. The inner cast must come before the shift, because where char is
            // signed 170 would be read as -86 and give 234.
            dac.push_back(static_cast<uint8_t>(static_cast<uint8_t>(bytes[i]) >> 2));
        }
        // The palette file takes the PCX's name up to its first dot, so IM.pcx gets IM.p13 beside
        // it. The command below names only the PCX.
        test::write_file(dir / (pcx.substr(0, pcx.find('.')) + ".p13"), dac);
    }
    const auto made = artport_test::artport_here(dir.path(), {"png", pcx, "V.png"});
    EXPECT_EQ(made.status, 0) << pcx << ": " << made.err;
    return artport_test::colours_of(test::read_png((dir / "V.png").string()));
}

TEST(ArtportInterop, ShowsPcxPicturesOfOtherToolsAsTheyDecodeThem) {
    const auto ppmtopcx = test::find_tool(test::netpbm_tool("ppmtopcx"));
    const Tools tools;
    test::TempDir dir;
    write_ega_ppm(dir / "pic16.ppm", 640, 350);
    write_ega_ppm(dir / "pic19.ppm", 320, 200);
    if (ppmtopcx) {
        // A picture of 16 x 1 pixels that hands ppmtopcx the colours in the order of their
        // numbers.
        test::write_file(dir / "pal.ppm", test::write_ppm(16, 1, [](int x, int) {
                             return test::rgb_of(test::EGA_RGB[x]);
                         }));
        const auto made = test::run_executable(
            *ppmtopcx, {"-quiet", "-palette=pal.ppm", "-planes=4", "pic16.ppm"}, dir.path());
        ASSERT_EQ(made.status, 0) << made.err;
        // ppmtopcx writes the PCX to its standard output, so the captured output is the file
        // itself.
        test::write_file(dir / "NETPBM.pcx", made.out);
        EXPECT_TRUE(artport_view(dir, "NETPBM.pcx") == ega_colours(640, 350));
    }
    if (tools.convert) {
        // The palette type is asked for so that the file holds colour numbers with a palette, not
        // planes of red, green and blue.
        ASSERT_EQ(test::run_executable(*tools.convert, {"pic19.ppm", "-type", "Palette", "IM.pcx"},
                                       dir.path())
                      .status,
                  0);
        EXPECT_TRUE(artport_view(dir, "IM.pcx") == ega_colours(320, 200));
    }
    if (tools.pillow) {
        ASSERT_EQ(pillow(*tools.pillow, "Image.open('pic19.ppm').quantize(16).save('PIL.pcx')", dir)
                      .status,
                  0);
        EXPECT_TRUE(artport_view(dir, "PIL.pcx") == ega_colours(320, 200));
        // A picture of three 8-bit planes the sprite cutter cannot show: named, not a crash.
        ASSERT_EQ(pillow(*tools.pillow, "Image.open('pic19.ppm').save('RGB.pcx')", dir).status, 0);
        const auto info = artport_test::artport_here(dir.path(), {"info", "RGB.pcx"});
        // The refusal has to be an orderly one: status 1 together with the anomaly in the standard
        // output.
        EXPECT_EQ(info.status, 1);
        EXPECT_NE(info.out.find("anomaly: bits_per_pixel 8 in 3 planes"), std::string::npos);
    }
    if (!ppmtopcx || !tools.pillow || !tools.convert) {
        GTEST_SKIP() << (!ppmtopcx       ? test::missing_tool(test::netpbm_tool("ppmtopcx"))
                         : !tools.pillow ? PILLOW_PACKAGE
                                         : test::missing_tool(test::imagemagick_convert()));
    }
}

TEST(ArtportInterop, OurPngsDecodeAlikeInPillowAndImageMagick) {
    const Tools tools;
    // This test skips at the start, unlike the two above, because each picture is put to both
    // tools.
    if (!tools.pillow || !tools.convert) {
        GTEST_SKIP() << (!tools.pillow ? PILLOW_PACKAGE
                                       : test::missing_tool(test::imagemagick_convert()));
    }
    test::TempDir dir;
    for (const int mode : {16, 17, 19}) { // 4, 1 and 8 bits a pixel
        const auto picture = artport_test::sample_picture(mode);
        artport_test::write_png(dir / "in.png", picture);
        ASSERT_EQ(artport_test::artport_here(
                      dir.path(), {"pcx", "in.png", "P.pcx", "--mode", std::to_string(mode)})
                      .status,
                  0);
        ASSERT_EQ(artport_test::artport_here(dir.path(), {"png", "P.pcx", "ours.png"}).status, 0);
        // The expected colours come from the sample picture itself, not from a file artport wrote,
        // so an error on the way into the PCX shows as well as one on the way out.
        const auto want = artport_test::colours(picture.pixels, picture.palette);
        // "ppm:-" makes ImageMagick write a PPM to its standard output, where read_ppm can take it
        // without a file.
        const auto by_im = test::run_executable(*tools.convert, {"ours.png", "ppm:-"}, dir.path());
        ASSERT_EQ(by_im.status, 0) << by_im.err;
        EXPECT_TRUE(ppm_colours(test::read_ppm(by_im.out)) == want) << "ImageMagick, mode " << mode;
        // The conversion to RGB is needed because Pillow cannot save a palette picture as PPM.
        const auto by_pillow =
            pillow(*tools.pillow, "Image.open('ours.png').convert('RGB').save('pil.ppm')", dir);
        ASSERT_EQ(by_pillow.status, 0) << by_pillow.err;
        EXPECT_TRUE(ppm_colours(test::read_ppm(test::read_file(dir / "pil.ppm"))) == want)
            << "Pillow, mode " << mode;
    }
}

// Each glyph of a .PIF as the line Pillow's reader is asked to print: the character, its width
// and its rows of 0 and 1, "/" between them.
std::string pif_glyph_lines(const std::vector<uint8_t>& pif, int width, int first) {
    const int bytes_per_row = pif[4], rows = pif[5];
    // A glyph is one byte for its width, then its rows. With 2 bytes a row and 16 rows a record is
    // 33 bytes, so glyph 3 starts at 32 + 3 * 33 = 131. Nothing here checks that the vector is
    // long enough for all its records.
    const std::size_t record = static_cast<std::size_t>(bytes_per_row * rows) + 1;
    const int count = pif[6] == 0xFF ? 96 : 256;
    std::string lines;
    for (int g = 0; g < count; ++g) {
        const uint8_t* glyph = &pif[32 + g * record];
        lines += std::to_string(first + g) + " " + std::to_string(glyph[0]) + " ";
        for (int r = 0; r < rows; ++r) {
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit: x 10 is in the row's second byte, at bit
                // 5. The full cell width is printed even where the glyph's own width is smaller.
                lines += (glyph[1 + r * bytes_per_row + x / 8] >> (7 - x % 8) & 1) != 0 ? '1' : '0';
            }
            lines += r + 1 < rows ? "/" : "\n";
        }
    }
    return lines;
}

// The ROM's 8 x 16 font of 256 characters, and a 12-pixel-wide font of 96 whose glyphs have
// widths of their own.
TEST(ArtportInterop, PillowsBdfReaderShowsEachGlyphAsThePifHasIt) {
    const Tools tools;
    if (!tools.pillow) {
        GTEST_SKIP() << PILLOW_PACKAGE;
    }
    std::vector<uint8_t> rom(32, 0);
    // Any value but 0xFF in byte 6 makes pif_glyph_lines count 256 glyphs, which must match the
    // number of records added below.
    rom[2] = 8, rom[3] = 16, rom[4] = 1, rom[5] = 16, rom[6] = 0x45;
    for (int c = 0; c < 256; ++c) {
        const auto rows = test::fonts().glyph(16, static_cast<uint8_t>(c));
        rom.push_back(8);
        rom.insert(rom.end(), rows.begin(), rows.end());
    }
    std::vector<uint8_t> wide(32, 0);
    wide[2] = 12, wide[3] = 16, wide[4] = 2, wide[5] = 16, wide[6] = 0xFF;
    for (int g = 0; g < 96; ++g) {
        // The widths run from 4 to 12, so none goes beyond the 12-pixel cell.
        wide.push_back(static_cast<uint8_t>(4 + g % 9));
        for (int r = 0; r < 32; ++r) {
            // Odd bytes are the right half of a row, of which only the upper 4 bits lie within 12
            // pixels. The mask clears the rest: glyph 1, byte 1 is 29 + 7 = 0x24 and is stored as
            // 0x20.
            wide.push_back(static_cast<uint8_t>((g * 29 + r * 7) & (r % 2 == 1 ? 0xF0 : 0xFF)));
        }
    }
    struct Case {
        const char* name;
        // A reference, so rom and wide must be complete before the table is used and must outlive
        // it.
        const std::vector<uint8_t>& pif;
        int width;
        int first;
    } cases[] = {{"ROM", rom, 8, 0}, {"WIDE", wide, 12, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::write_file(dir / (std::string(c.name) + ".PIF"), c.pif);
        const auto made = artport_test::artport_here(
            dir.path(), {"font", std::string(c.name) + ".PIF", std::string(c.name) + ".bdf"});
        ASSERT_EQ(made.status, 0) << made.err;
        // The script prints lines in the very form pif_glyph_lines builds. The reader's list is
        // indexed by character code with None where the font has no glyph, so WIDE gives lines for
        // 32 to 127 only. Rows are as long as the glyph's bitmap is wide, so a bitmap narrower
        // than the cell would not match.
        const auto shown = test::run_executable(
            *tools.pillow,
            {"-c",
             "import PIL\n"
             "from PIL import BdfFontFile\n"
             "font = BdfFontFile.BdfFontFile(open('" +
                 std::string(c.name) +
                 ".bdf', 'rb'))\n"
                 "print('Pillow', PIL.__version__)\n"
                 "for code, glyph in enumerate(font.glyph):\n"
                 "    if glyph is None:\n"
                 "        continue\n"
                 "    (advance, _), _, _, im = glyph\n"
                 "    rows = [''.join('1' if im.getpixel((x, y)) else '0'\n"
                 "                    for x in range(im.size[0])) for y in range(im.size[1])]\n"
                 "    print(code, advance, '/'.join(rows))\n"},
            dir.path());
        ASSERT_EQ(shown.status, 0) << shown.err;
        ASSERT_EQ(shown.out.rfind("Pillow ", 0), 0u) << shown.out;
        // Drops the line with Pillow's version, which is not part of the glyphs.
        const std::string glyphs = shown.out.substr(shown.out.find('\n') + 1);
        EXPECT_EQ(glyphs, pif_glyph_lines(c.pif, c.width, c.first));
    }
}

} // namespace
