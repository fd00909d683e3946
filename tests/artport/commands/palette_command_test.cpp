// artport palette between every form it knows: the 6-bit steps of the sprite cutter's palette
// file computed here by the formulas, each form read and written, what is padded, refused or
// changed said on standard error, and every hostile file refused by name and line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "tests/artport/artport_support.h"

namespace {

namespace fs = std::filesystem;
using artport::Palette;
using artport::Rgb;
using artport_test::artport_here;
using Bytes = std::vector<uint8_t>;

// The formulas the conversions are to follow.
uint8_t six_of(uint8_t v) {
    // 255 maps to 63 and 0 to 0; 128 gives 31.62 and so 32. No input falls exactly on a half, so
    // the way lround breaks ties plays no part.
    return static_cast<uint8_t>(std::lround(v * 63.0 / 255.0));
}
// `v` has to be 0 to 63: 64 would already give 259, which does not fit the byte. Neighbouring
// steps lie about 4 apart in 8 bits, more than rounding can shift a value, so six_of(eight_of(v))
// gives v back over that whole range.
uint8_t eight_of(uint8_t v) {
    return static_cast<uint8_t>(std::lround(v * 255.0 / 63.0));
}

// Writes upper-case digits, while the program writes lower case, so the tests compare the colours
// read back and not this text. Six digits and the closing zero take 7 of the 8 bytes in `line`.
std::string hex_text(const Palette& colours) {
    std::string text;
    for (const Rgb& c : colours) {
        char line[8];
        std::snprintf(line, sizeof line, "%02X%02X%02X", c.r, c.g, c.b);
        text += std::string(line) + "\n";
    }
    return text;
}

// The colours of a .hex, read here on its own.
Palette colours_of_hex(const std::string& text) {
    Palette colours;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // stoul throws on a line without a hexadecimal number, which fails the test at once, so a
        // blank line is not skipped here.
        const unsigned long v = std::stoul(line, nullptr, 16);
        // The casts keep the low 8 bits of each shift: of C80000, v >> 8 is C800, and its low byte
        // 00 is the green.
        colours.push_back(Rgb{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v)});
    }
    return colours;
}

// The colours of a .gpl's colour lines, read here on its own.
Palette colours_of_gpl(const std::string& text) {
    Palette colours;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        int r = 0, g = 0, b = 0;
        // Only a line that starts with three numbers counts. "GIMP Palette", "Name:", "Columns:"
        // and "#" lines give no match at all, and a name after the numbers is left unread.
        if (std::sscanf(line.c_str(), "%d %d %d", &r, &g, &b) == 3) {
            colours.push_back(
                Rgb{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
        }
    }
    return colours;
}

// Bytes above 127, such as those of a byte-order mark, keep their value even where char is signed,
// because the conversion to uint8_t is modulo 256.
Bytes bytes_of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Colours of every kind of level: a spread of 8-bit values that are not exact in 6 bits too.
Palette some_colours(std::size_t count) {
    Palette colours;
    for (std::size_t i = 0; i < count; ++i) {
        // The casts wrap modulo 256: i = 1 gives 37, 244, 1, and i = 24 gives a green of 255 -
        // 264, which becomes 247. The first 256 colours all differ, since 37 is odd; from i = 256
        // on they repeat.
        colours.push_back(Rgb{static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i * 11),
                              static_cast<uint8_t>(i * i)});
    }
    return colours;
}

TEST(ArtportPalette, AGimpPaletteOfColoursExactIn6BitsComesBackThroughAPaletteFile) {
    test::TempDir dir;
    Palette colours;
    std::string gpl = "GIMP Palette\nName: game\nColumns: 8\n# exact in six bits\n";
    // The components are 6-bit steps widened by eight_of, so going back to 6 bits loses nothing.
    // The colours repeat after 64, and the conversion therefore has to keep duplicates in their
    // places.
    for (int i = 0; i < 256; ++i) {
        const Rgb c{eight_of(static_cast<uint8_t>(i % 64)),
                    eight_of(static_cast<uint8_t>(i * 7 % 64)),
                    eight_of(static_cast<uint8_t>(i * 13 % 64))};
        colours.push_back(c);
        // Tabs and spaces are mixed on purpose, and the name ends in a number that must not be
        // taken for a fourth value.
        gpl += std::to_string(c.r) + "\t" + std::to_string(c.g) + " " + std::to_string(c.b) +
               "  colour " + std::to_string(i) + "\n";
    }
    test::write_file(dir / "game.gpl", gpl);
    const auto to_p13 = artport_here(dir.path(), {"palette", "game.gpl", "GAME.p13"});
    ASSERT_EQ(to_p13.status, 0) << to_p13.err;
    // Standard error stays empty only because there are exactly 256 colours and each is exact in 6
    // bits; either shortfall would be reported.
    EXPECT_EQ(to_p13.err, "") << "nothing padded, nothing rounded";
    const std::string p13 = test::read_file(dir / "GAME.p13");
    ASSERT_EQ(p13.size(), 768u);
    // Red and blue are looked up directly: colour 100 must hold 36 and 1300 % 64 = 20. Green is
    // covered by the comparison of whole colours at the end.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(static_cast<uint8_t>(p13[3 * i]), i % 64) << "colour " << i;
        EXPECT_EQ(static_cast<uint8_t>(p13[3 * i + 2]), i * 13 % 64) << "colour " << i;
    }
    const auto back = artport_here(dir.path(), {"palette", "GAME.p13", "back.gpl"});
    ASSERT_EQ(back.status, 0) << back.err;
    const std::string written = test::read_file(dir / "back.gpl");
    // A palette file holds no name, so the name "game" of the first .gpl is gone and the stem of
    // GAME.p13 takes its place.
    EXPECT_EQ(written.rfind("GIMP Palette\nName: GAME\n", 0), 0u) << written.substr(0, 60);
    EXPECT_EQ(colours_of_gpl(written), colours);
}

TEST(ArtportPalette, EightBitValuesGoToTheNearest6BitValueAndBack) {
    test::TempDir dir;
    // Chosen to tell rounding from dropping two bits: 3 must become 1, not 0, and 252 must become
    // 62, not 63. The two ends, 0 and 255, must stay the ends.
    const uint8_t values[] = {0, 3, 4, 128, 252, 255};
    Palette greys;
    for (const uint8_t v : values) {
        greys.push_back(Rgb{v, v, v});
    }
    test::write_file(dir / "greys.hex", hex_text(greys));
    const auto to_p13 = artport_here(dir.path(), {"palette", "greys.hex", "GREYS.p13"});
    ASSERT_EQ(to_p13.status, 0) << to_p13.err;
    const std::string p13 = test::read_file(dir / "GREYS.p13");
    ASSERT_EQ(p13.size(), 768u);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(static_cast<uint8_t>(p13[3 * i]), six_of(values[i])) << int(values[i]);
    }
    EXPECT_EQ(static_cast<uint8_t>(p13[3 * 3]), 32) << "128 is 31.6 in 6 bits";
    ASSERT_EQ(artport_here(dir.path(), {"palette", "GREYS.p13", "back.hex"}).status, 0);
    const Palette back = colours_of_hex(test::read_file(dir / "back.hex"));
    // The six greys come back as 256 colours, because the .p13 has no count that would mark where
    // the padding starts.
    ASSERT_EQ(back.size(), 256u);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(back[i].g, eight_of(six_of(values[i]))) << int(values[i]);
    }
    EXPECT_EQ(back[3].g, 130) << "32 is 129.5 in 8 bits";
    EXPECT_EQ(back[6], (Rgb{0, 0, 0})) << "the padding";
}

// Each form written from colours and read back gives them unchanged, through every other.
TEST(ArtportPalette, EveryFormButThePaletteFileKeepsAnyColoursAndTheirCount) {
    test::TempDir dir;
    // The counts are the least, one that leaves a palette partly filled, and the most. Later
    // rounds use the same file names, so each conversion also has to replace an output left by the
    // round before.
    for (const std::size_t count : {std::size_t{1}, std::size_t{20}, std::size_t{256}}) {
        const Palette colours = some_colours(count);
        test::write_file(dir / "in.hex", hex_text(colours));
        std::string from = "in.hex";
        // Each output is the next input, so a loss in any form would still show in f.hex. No .p13
        // is in the chain, since it would round the values and pad the count.
        for (const char* form : {"a.gpl", "b.pal", "c.act", "d.png", "e.gpl", "f.hex"}) {
            const auto run = artport_here(dir.path(), {"palette", from, form});
            ASSERT_EQ(run.status, 0) << from << " to " << form << ": " << run.err;
            EXPECT_EQ(run.err, "") << form;
            from = form;
        }
        EXPECT_EQ(colours_of_hex(test::read_file(dir / "f.hex")), colours) << count;
        // A full .act needs no count and is 256 x 3 = 768 bytes; with fewer colours four bytes
        // follow, which hold the count.
        EXPECT_EQ(fs::file_size(dir / "c.act"), count == 256 ? 768u : 772u) << count;
    }
}

// What each writer puts in its file, for two colours.
TEST(ArtportPalette, EachFormIsWrittenAsItsProgramsWriteIt) {
    test::TempDir dir;
    // One line in upper case and one in lower: the .hex written from it must be lower case
    // throughout.
    test::write_file(dir / "two.hex", "0000AA\nff5555\n");
    // `bytes` is compared whole, line ends included: CRLF in the .pal, LF in the .gpl and .hex.
    // The .act text is built with explicit lengths because it contains zero bytes: 6 of colour,
    // 762 of padding, then the count 2 with its high byte first and FF FF, 772 in all.
    struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"two.gpl", "GIMP Palette\nName: two\nColumns: 16\n#\n  0   0 170\tIndex 0\n"
                    "255  85  85\tIndex 1\n"},
        {"two.pal", "JASC-PAL\r\n0100\r\n2\r\n0 0 170\r\n255 85 85\r\n"},
        {"two2.hex", "0000aa\nff5555\n"},
        {"two.act", std::string("\0\0\xAA\xFF\x55\x55", 6) + std::string(762, '\0') +
                        std::string("\0\x02\xFF\xFF", 4)},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(artport_here(dir.path(), {"palette", "two.hex", row.name}).status, 0);
        EXPECT_EQ(test::read_file(dir / row.name), row.bytes) << row.name;
    }
    ASSERT_EQ(artport_here(dir.path(), {"palette", "two.hex", "two.png"}).status, 0);
    const test::ReadPng png = test::read_png((dir / "two.png").string());
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 32u);
    EXPECT_EQ(png.height, 16u);
    // Two colours make two squares of 16 x 16 side by side. The checks take opposite corners of
    // the first, then the step across the border at x = 16, then the red of the second through the
    // picture's own palette, so they do not depend on which index a square uses.
    EXPECT_EQ(png.at(0, 0), png.at(15, 15));
    EXPECT_NE(png.at(15, 0), png.at(16, 0));
    EXPECT_EQ(png.palette[png.at(31, 15)].r, 255);
}

// The readers take what people's files hold: comments, names, tabs, CRLF, a byte-order mark,
// "#" before a hex colour and either letter case, and an .act's count.
TEST(ArtportPalette, TheReadersTakeTheFormsAsTheyAreFound) {
    test::TempDir dir;
    // The count stands in bytes 768 and 769, high byte first, here 3. The third colour is black
    // like the padding behind it, so only the count can tell that it belongs to the palette.
    const Bytes act_of_three = [] {
        Bytes act(772, 0);
        act[3] = 255;
        act[768] = 0;
        act[769] = 3;
        act[770] = act[771] = 0xFF;
        return act;
    }();
    // `hex` is the exact text expected after converting to .hex. In bom.hex the literal is split
    // after the mark, because the hexadecimal digits that follow would otherwise be read as part
    // of the \xBF escape.
    struct Row {
        const char* name;
        Bytes bytes;
        std::string hex;
    } rows[] = {
        {"crlf.gpl",
         bytes_of("\xEF\xBB\xBFGIMP Palette\r\nName: x\r\nColumns: 2\r\n# a comment\r\n\r\n"
                  "  1\t2  3\r\n255 255 255 White and bright\r\n"),
         "010203\nffffff\n"},
        {"lf.pal", bytes_of("JASC-PAL\n0100\n2\n7 8 9\n10 11 12\n\n"), "070809\n0a0b0c\n"},
        {"marks.hex", bytes_of("#A0b0C0\r\n\r\n  0f0f0f  \n"), "a0b0c0\n0f0f0f\n"},
        {"bom.pal", bytes_of("\xEF\xBB\xBFJASC-PAL\r\n0100\r\n1\r\n7 8 9\r\n"), "070809\n"},
        {"bom.hex",
         bytes_of("\xEF\xBB\xBF"
                  "0a0b0c\n"),
         "0a0b0c\n"},
        {"three.act", act_of_three, "000000\nff0000\n000000\n"},
    };
    for (const Row& row : rows) {
        test::write_file(dir / row.name, row.bytes);
        const auto run = artport_here(dir.path(), {"palette", row.name, "out.hex"});
        ASSERT_EQ(run.status, 0) << row.name << ": " << run.err;
        EXPECT_EQ(test::read_file(dir / "out.hex"), row.hex) << row.name;
    }
}

TEST(ArtportPalette, FewerColoursArePaddedInAPaletteFileAndSaidSo) {
    test::TempDir dir;
    test::write_file(dir / "few.gpl", "GIMP Palette\n255 0 0\n0 255 0\n100 100 100\n");
    const auto run = artport_here(dir.path(), {"palette", "few.gpl", "FEW.p13"});
    ASSERT_EQ(run.status, 0) << run.err;
    // 100 x 63 / 255 is 24.7, so it is stored as 25 (0x19) and reported; 255 is exactly 63 (0x3F).
    // Colours are numbered from 0, which makes the third one colour 2. The padding is said first,
    // then the rounding.
    EXPECT_EQ(run.err, "artport: FEW.p13: 3 colours from few.gpl, padded with black to 256\n"
                       "artport: FEW.p13: 1 of the 3 colours is not exact in the 6 bits a colour "
                       "register holds, and take the nearest (the first: colour 2, 100 100 100)\n");
    const std::string p13 = test::read_file(dir / "FEW.p13");
    ASSERT_EQ(p13.size(), 768u);
    // The length 9 is given because the text contains zero bytes, at which a plain literal would
    // end.
    EXPECT_EQ(p13.substr(0, 9), std::string("\x3F\0\0\0\x3F\0\x19\x19\x19", 9));
    EXPECT_EQ(p13.substr(9), std::string(759, '\0'));
}

// The sprite cutter takes only the low six bits of each value: so does the conversion, and
// says so, pointing to the form that reads the values as 8 bits.
TEST(ArtportPalette, APaletteFileOf8BitValuesIsTakenAsTheSpriteCutterTakesItAndSaidSo) {
    test::TempDir dir;
    Bytes p13(768, 0);
    // 255 and 100 lie above 63 and are the two values counted; 40 does not and passes unchanged.
    // Masked and widened again, the colour is 255, 146, 162.
    p13[0] = 255; // low six bits 63
    p13[1] = 100; // 36
    p13[2] = 40;
    test::write_file(dir / "BRIGHT.p13", p13);
    const auto run = artport_here(dir.path(), {"palette", "BRIGHT.p13", "bright.hex"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "artport: BRIGHT.p13: 2 of the 768 values are above 63 (the first: colour "
                       "0 R 255): the sprite cutter keeps only the low 6 bits, and so does this "
                       "conversion; a palette of 8-bit values converts as a .act (the same 768 "
                       "bytes)\n");
    const Palette colours = colours_of_hex(test::read_file(dir / "bright.hex"));
    EXPECT_EQ(colours[0], (Rgb{255, eight_of(36), eight_of(40)}));
}

TEST(ArtportPalette, MoreThan256ColoursDoNotConvert) {
    test::TempDir dir;
    test::write_file(dir / "many.hex", hex_text(some_colours(300)));
    std::string gpl = "GIMP Palette\n";
    // One colour too many, all of them the same: lines are counted, not distinct colours.
    for (int i = 0; i < 257; ++i) {
        gpl += "1 2 3\n";
    }
    test::write_file(dir / "many.gpl", gpl);
    for (const auto& [in, count] : {std::pair{"many.hex", "300"}, std::pair{"many.gpl", "257"}}) {
        const auto run = artport_here(dir.path(), {"palette", in, "MANY.p13"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "artport: " + std::string(in) + ": " + count +
                               " colours, more than the 256 of a palette file\n");
        // A refused conversion must not leave a cut-off palette behind.
        EXPECT_FALSE(fs::exists(dir / "MANY.p13"));
    }
}

// A palette strip drawn by hand: squares of one colour, the rest transparent, and pictures that
// are no strip.
TEST(ArtportPalette, APaletteStripIsReadSquareBySquare) {
    test::TempDir dir;
    // Draws a strip and writes it as a PNG. `colour` gives a palette index, 0 to 2, for each
    // pixel, and pixels are added row by row.
    const auto strip = [&](const char* name, int squares_across, int rows,
                           const std::function<int(int x, int y)>& colour) {
        artport::IndexedPicture picture{
            16 * squares_across, 16 * rows, {}, {{0, 0, 0}, {200, 0, 0}, {0, 90, 0}}, 1, 1};
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                picture.pixels.push_back(static_cast<uint8_t>(colour(x, y)));
            }
        }
        artport_test::write_png(dir / name, picture);
    };
    // y / 16 gives each square of the column its own index, so the squares must be read from top
    // to bottom: black, then 200 (c8) red, then 90 (5a) green.
    strip("column.png", 1, 3, [](int, int y) { return y / 16; });
    ASSERT_EQ(artport_here(dir.path(), {"palette", "column.png", "out.hex"}).status, 0);
    EXPECT_EQ(test::read_file(dir / "out.hex"), "000000\nc80000\n005a00\n");

    // A single pixel at 20,3 differs, inside the square that starts at x = 16. Squares are
    // numbered from 1 in the messages, so it is square 2, and one stray pixel is enough to refuse
    // the file.
    strip("dot.png", 2, 1, [](int x, int y) { return x == 20 && y == 3 ? 2 : 1; });
    const auto dot = artport_here(dir.path(), {"palette", "dot.png", "dot.hex"});
    EXPECT_EQ(dot.status, 1);
    EXPECT_EQ(dot.err, "artport: dot.png: the square 2 (its top-left pixel at 16,0) is not of one "
                       "colour: a palette PNG is a strip of 16 x 16 squares, one a colour\n");
    // A transparent square ends the colours: a colour after it is a slip, not more colours.
    artport::IndexedPicture gap{48, 16, {}, {{0, 0, 0}, {9, 9, 9}}, 1, 1};
    for (int i = 0; i < 48 * 16; ++i) {
        // i % 48 is the column and dividing by 16 gives the square, so the middle square gets
        // index 0 and its neighbours index 1.
        gap.pixels.push_back(i % 48 / 16 == 1 ? 0 : 1);
    }
    // The alpha list goes by palette index: index 0 becomes transparent and index 1 opaque.
    const auto gap_png = artport::encode_png_with_alpha(gap, {0, 255});
    ASSERT_TRUE(gap_png.ok()) << gap_png.error();
    test::write_file(dir / "gap.png", gap_png.value());
    const auto after_gap = artport_here(dir.path(), {"palette", "gap.png", "gap.hex"});
    EXPECT_EQ(after_gap.status, 1);
    EXPECT_EQ(after_gap.err, "artport: gap.png: the square 3 (its top-left pixel at 32,0) has a "
                             "colour after a transparent square, which ends the palette\n");
    // 16 rows would do, but 20 columns are not a multiple of 16, so the size alone rules the
    // picture out.
    artport::IndexedPicture odd{20, 16, Bytes(320, 0), {{0, 0, 0}}, 1, 1};
    artport_test::write_png(dir / "odd.png", odd);
    const auto not_strip = artport_here(dir.path(), {"palette", "odd.png", "odd.hex"});
    EXPECT_EQ(not_strip.status, 1);
    EXPECT_EQ(not_strip.err, "artport: odd.png: 20 x 16 pixels is not a strip of whole 16 x 16 "
                             "squares, one a colour\n");
}

// Every file can be hostile: each is refused with its name, the line where there is one, and
// why, and nothing is written.
TEST(ArtportPalette, HostileFilesAreRefusedByNameAndLine) {
    test::TempDir dir;
    // `message` is the whole of standard error after "artport: ", or null where only the file's
    // name is pinned and the reason is left open. Several rows aim at number handling:
    // 4294967296000 is 1000 x 2^32, whose low 32 bits are 0, so a count cut to 32 bits would look
    // small. long.hex is 2097152 bytes, twice the limit.
    struct Row {
        const char* name;
        Bytes bytes;
        const char* message;
    } rows[] = {
        {"short.p13", Bytes(767, 1), "short.p13: not a palette file of 768 bytes (767 bytes)"},
        {"huge.pal", bytes_of("JASC-PAL\r\n0100\r\n4294967296000\r\n0 0 0\r\n"),
         "huge.pal: line 3: \"4294967296000\" colours, more than the 256 a palette file holds"},
        {"few.pal", bytes_of("JASC-PAL\n0100\n3\n1 2 3\n"),
         "few.pal: line 3 says 3 colours, the file holds 1"},
        {"over.pal", bytes_of("JASC-PAL\n0100\n1\n1 2 3\n4 5 6\n"),
         "over.pal: line 5: a colour after the 1 that line 3 says"},
        {"four.pal", bytes_of("JASC-PAL\n0100\n1\n1 2 3 4\n"),
         "four.pal: line 4: \"1 2 3 4\" is not a colour: red, green and blue (0 to 255)"},
        {"version.pal", bytes_of("JASC-PAL\n0200\n1\n1 2 3\n"),
         "version.pal: line 2: \"0200\" is not the version \"0100\""},
        {"words.gpl", bytes_of("GIMP Palette\n1 2 3\nred green blue\n"),
         "words.gpl: line 3: \"red green blue\" is not a colour: red, green and blue (0 to "
         "255) and a name"},
        {"bright.gpl", bytes_of("GIMP Palette\n1 2 99999999999999999999 x\n"),
         "bright.gpl: line 2: \"99999999999999999999\" is more than 255, the most of red, "
         "green or blue"},
        {"minus.gpl", bytes_of("GIMP Palette\n-1 2 3\n"),
         "minus.gpl: line 2: \"-1 2 3\" is not a colour: red, green and blue (0 to 255) and a "
         "name"},
        {"binary.gpl", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'},
         "binary.gpl: line 1: \"?PNG\" is not \"GIMP Palette\": not a GIMP palette"},
        {"empty.pal", {}, "empty.pal: line 1: the file is empty: not a JASC palette"},
        {"blank.gpl", bytes_of("GIMP Palette\n# nothing\n"), "blank.gpl: holds no colours"},
        {"long.hex", Bytes(2 << 20, '0'),
         "long.hex: longer than 1048576 bytes, more than a palette of text holds"},
        {"five.hex", bytes_of("12345\n"),
         "five.hex: line 1: \"12345\" is not a colour of six hexadecimal digits, RRGGBB"},
        {"size.act", Bytes(700, 0),
         "size.act: 700 bytes: an .act palette is 768 bytes, or 772 with its number of colours"},
        {"none.act", Bytes(772, 0),
         "none.act: its number of colours (bytes 769 and 770) is 0: an .act palette holds 1 to "
         "256"},
        {"fake.png", bytes_of("not a picture"), nullptr},
    };
    for (const Row& row : rows) {
        test::write_file(dir / row.name, row.bytes);
        const auto run = artport_here(dir.path(), {"palette", row.name, "OUT.p13"});
        EXPECT_EQ(run.status, 1) << row.name;
        if (row.message != nullptr) {
            EXPECT_EQ(run.err, "artport: " + std::string(row.message) + "\n") << row.name;
        } else {
            EXPECT_EQ(run.err.rfind("artport: " + std::string(row.name) + ": ", 0), 0u) << run.err;
        }
        // The rows share one output name, so a file written by any of them would show here.
        EXPECT_FALSE(fs::exists(dir / "OUT.p13")) << row.name;
    }
}

TEST(ArtportPalette, ACommandLineThatMakesNoSenseIsStatus2) {
    test::TempDir dir;
    test::write_file(dir / "a.gpl", "GIMP Palette\n1 2 3\n");
    // These are refused for the words of the command line, before any content matters: PIC.PCX is
    // never created, yet the complaint is about its extension and not about a missing file. Hence
    // status 2, where a bad file gives 1.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"palette", "a.gpl"}, "palette needs the palette to read and the palette to write"},
        {{"palette", "a.gpl", "b.txt"}, "b.txt: a palette is .p13, .gpl, .pal, .act, .hex or .png"},
        {{"palette", "PIC.PCX", "b.p13"},
         "PIC.PCX: a palette is .p13, .gpl, .pal, .act, .hex or .png"},
        {{"palette", "a.gpl", "b.p13", "--mode", "19"}, "palette takes no option --mode"},
    };
    for (const auto& [args, why] : cases) {
        const auto run = artport_here(dir.path(), args);
        EXPECT_EQ(run.status, 2) << why;
        EXPECT_EQ(run.err, "artport: " + why + "\nTry 'artport --help'.\n");
    }
}

// A line of a build list: the palette is made before the picture that is shown in it.
TEST(ArtportPalette, APaletteIsALineOfABuildList) {
    test::TempDir dir;
    test::write_file(dir / "sea.gpl", "GIMP Palette\n0 0 170\n85 255 255\n");
    // The picture's line comes first and does not name SEA.p13, though it needs it. With two jobs
    // allowed, the build has to find that dependency itself and run the palette line before it.
    test::write_file(dir / "build.list", "png SEA.spm sea.png\npalette sea.gpl SEA.p13\n");
    // Each byte is 1, so the sprite shows colour 1, which is 85 255 255 and exact in 6 bits. Its
    // green of 255 sets it apart from colour 0, whose green is 0.
    test::write_file(dir / "SEA.spm", Bytes(1024, 1));
    const auto run = artport_here(dir.path(), {"build", "build.list", "-j", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    const test::ReadPng png = test::read_png((dir / "sea.png").string());
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.palette[png.at(0, 0)].g, 255) << "shown in the palette beside it";
}

} // namespace
