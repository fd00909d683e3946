// artport font: every format's round trip gives back the .PIF or raw font byte for byte, for
// 8 x 8, 8 x 14, 8 x 16 and 12-pixel-wide glyphs wherever the format holds them; the PSF 2
// header is the kernel's; --split gives fonts the real font joiner joins back into the font;
// what a format cannot hold, and every damaged file, is refused with its reason.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/artport/artport_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The sizes are in pixels. The count also settles the numbering: 256 glyphs are characters 0 to
// 255, while 96 are characters 32 to 127, so glyph 0 is then character 32.
struct FontShape {
    const char* name;
    int width;
    int height;
    int count; // 96 or 256
};

// The shapes 8 pixels wide also go through the raw format. Those of 12 take two bytes a row with
// four bits unused, and the font of 96 shows whether character numbers survive a format that
// starts at 0.
constexpr FontShape SHAPES[] = {
    {"8x8", 8, 8, 256},     {"8x14", 8, 14, 256},        {"8x16", 8, 16, 256},
    {"12x16", 12, 16, 256}, {"12x16 of 96", 12, 16, 96},
};

// A row byte of glyph g that no other glyph shares, with the bits past the width clear.
uint8_t row_byte(const FontShape& shape, int g, int r, int k) {
    // In row 0 the last term is 0, and since 37 is odd, g * 37 cut to a byte differs for all 256
    // glyphs. A glyph that lands at another's number therefore shows in its first byte.
    const auto value = static_cast<uint8_t>(g * 37 + r * 11 + k * 101 + (g >> 3) * r);
    // For a width of 12, byte 1 has 12 - 8 = 4 bits left, and 0xFF00 >> 4 = 0x0FF0 keeps the upper
    // four bits of the value. Set bits past the width would be lost in a format that holds pixels
    // alone, such as a PNG, and the round trip would not match.
    const int bits_left = shape.width - 8 * k;
    return bits_left >= 8 ? value : static_cast<uint8_t>(value & (0xFF00 >> bits_left));
}

// A .PIF font of the shape, its width bytes given by `advance` (default the cell's width), its
// header's free bytes `title`.
Bytes pif_font(const FontShape& shape, const std::function<int(int)>& advance = nullptr,
               const std::string& title = "") {
    // Rounded up to whole bytes: 8 pixels give 15 / 8 = 1 and 12 give 19 / 8 = 2.
    const int bytes_per_row = (shape.width + 7) / 8;
    Bytes font(32, 0);
    font[2] = static_cast<uint8_t>(shape.width);
    font[3] = static_cast<uint8_t>(shape.height);
    font[4] = static_cast<uint8_t>(bytes_per_row);
    font[5] = static_cast<uint8_t>(shape.height);
    // Byte 6 tells the two kinds apart: 0xFF for a font of 96 characters, another value for one of
    // 256. The split test below looks for the same 0xFF.
    font[6] = shape.count == 96 ? 0xFF : 0x45;
    // The title goes straight into the 32-byte header from byte 7 on, so it may be 25 characters
    // at most. Bytes it does not reach stay 0.
    std::copy(title.begin(), title.end(), font.begin() + 7);
    for (int g = 0; g < shape.count; ++g) {
        // Each record is a width byte and then the rows, so an 8 x 16 glyph takes 17 bytes and a
        // 12 x 16 one 33. An empty `advance` tests as false, which gives the cell's width.
        font.push_back(static_cast<uint8_t>(advance ? advance(g) : shape.width));
        for (int r = 0; r < shape.height; ++r) {
            for (int k = 0; k < bytes_per_row; ++k) {
                font.push_back(row_byte(shape, g, r, k));
            }
        }
    }
    return font;
}

// The raw font of the same glyphs (8 pixels wide, 256 of them).
Bytes raw_font(const FontShape& shape) {
    // There is neither a header nor a width byte here, so 8 x 16 gives 256 * 16 = 4096 bytes. The
    // rows come from the same row_byte as in pif_font, which is what lets the two files be
    // compared through a conversion.
    Bytes font;
    for (int g = 0; g < 256; ++g) {
        for (int r = 0; r < shape.height; ++r) {
            font.push_back(row_byte(shape, g, r, 0));
        }
    }
    return font;
}

// A raw font has no header to state its height, so the extension carries it. A height other than 8
// or 14 is taken as 16.
std::string raw_name(const FontShape& shape) {
    return shape.height == 8 ? "FONT.F08" : shape.height == 14 ? "FONT.F14" : "FONT.F16";
}

// A PSF 1 file: its four header bytes, then the glyphs. Made by copying into a vector of the
// whole size, which GCC 12's optimiser does not misjudge as it does an insert after four bytes.
Bytes with_header(const std::array<uint8_t, 4>& header, const Bytes& glyphs) {
    Bytes file(header.size() + glyphs.size());
    std::copy(header.begin(), header.end(), file.begin());
    std::copy(glyphs.begin(), glyphs.end(), file.begin() + header.size());
    return file;
}

// The file is read as text and each char converted to uint8_t, which keeps values from 0x80 up as
// the bytes they were.
Bytes read_bytes(const std::filesystem::path& path) {
    const std::string text = test::read_file(path);
    return Bytes(text.begin(), text.end());
}

// Runs artport font with the words, expecting status 0.
void font(const test::TempDir& dir, const std::vector<std::string>& words) {
    // The ASSERT below leaves this helper only, not the test that called it. After a failed run
    // the test goes on, and its comparison of the output file is likely to fail as well.
    std::vector<std::string> args{"font"};
    args.insert(args.end(), words.begin(), words.end());
    const auto run = artport_test::artport_here(dir.path(), args);
    ASSERT_EQ(run.status, 0) << run.err;
}

// Each shape goes out from .PIF and back, and the two files are compared whole. BDF is tried with
// a title in the header, PSF and PNG without one, and the shapes 8 pixels wide go through the raw
// format too.
TEST(ArtportFont, EachFormatGivesBackThePifFontByteForByte) {
    for (const FontShape& shape : SHAPES) {
        SCOPED_TRACE(shape.name);
        test::TempDir dir;
        const Bytes titled = pif_font(shape, nullptr, "A title kept");
        test::write_file(dir / "T.PIF", titled);
        font(dir, {"T.PIF", "T.bdf"});
        font(dir, {"T.bdf", "T2.PIF"});
        EXPECT_EQ(read_bytes(dir / "T2.PIF"), titled) << "through BDF, title and all";

        // With no title the free header bytes are 0, which is how the .PIF made from a PSF, a
        // sheet or a raw font is expected to come out.
        const Bytes plain = pif_font(shape);
        test::write_file(dir / "P.PIF", plain);
        // A PSF has glyphs 0 to 255, so a 96-character font comes back as characters 32 on.
        const std::vector<std::string> back =
            shape.count == 96 ? std::vector<std::string>{"--first", "32", "--count", "96"}
                              : std::vector<std::string>{};
        const std::string cell = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        for (const std::string middle : {"P.psf", "P.png"}) {
            SCOPED_TRACE(middle);
            font(dir, {"P.PIF", middle});
            std::vector<std::string> words{middle, "P2.PIF"};
            // A sheet does not say how large its cells are, so reading it needs --cell, for
            // instance 12x16. The 96-character font needs no --first here, as its sheet comes back
            // as 96 characters and not as 256.
            if (middle == "P.png") {
                words.insert(words.end(), {"--cell", cell}); // its cells are its records
            } else {
                // For the font of 96 this picks characters 32 to 127 out of the PSF's 256. For the
                // others `back` is empty and the whole PSF is taken.
                words.insert(words.end(), back.begin(), back.end());
            }
            font(dir, words);
            EXPECT_EQ(read_bytes(dir / "P2.PIF"), plain);
        }
        // Raw glyphs are 8 pixels wide, so the 12-pixel shapes are left out.
        if (shape.width == 8) {
            test::write_file(dir / raw_name(shape), raw_font(shape));
            font(dir, {raw_name(shape), "R.PIF"});
            EXPECT_EQ(read_bytes(dir / "R.PIF"), plain) << "raw into .PIF";
            // substr(4) drops FONT and leaves the extension, so FONT.F14 comes back as BACK.F14.
            // The extension has to stay because it chooses the raw height.
            font(dir, {"R.PIF", "BACK" + raw_name(shape).substr(4)});
            EXPECT_EQ(read_bytes(dir / ("BACK" + raw_name(shape).substr(4))), raw_font(shape));
        }
    }
}

// Glyphs of their own widths go through BDF (as DWIDTH); the formats of one width refuse them.
TEST(ArtportFont, GlyphsOfTheirOwnWidthsKeepThemWhereTheFormatCan) {
    test::TempDir dir;
    const FontShape shape{"12x16", 12, 16, 96};
    // The widths run from 3 to 12 and so never pass the 12-pixel cell. Glyph 0 is character 32
    // with 3 pixels and glyph 1 is character 33 with 4, the first pair that differs and the one
    // the refusal names.
    const Bytes proportional = pif_font(shape, [](int g) { return 3 + g % 10; });
    test::write_file(dir / "PROP.PIF", proportional);
    font(dir, {"PROP.PIF", "PROP.bdf"});
    font(dir, {"PROP.bdf", "BACK.PIF"});
    EXPECT_EQ(read_bytes(dir / "BACK.PIF"), proportional);
    for (const char* out : {"PROP.psf", "PROP.png"}) {
        const auto run = artport_test::artport_here(dir.path(), {"font", "PROP.PIF", out});
        EXPECT_EQ(run.status, 1) << out;
        EXPECT_NE(run.err.find("holds one width for all glyphs, and character 32 is 3 pixels "
                               "wide, character 33 4"),
                  std::string::npos)
            << run.err;
        // The refusal has to leave no output behind, not even a file that was begun.
        EXPECT_FALSE(std::filesystem::exists(dir / out));
    }
}

// The header as the kernel's format gives it: magic, version 0, header size 32, flags 0 (no
// Unicode table), glyph count, bytes a glyph, height, width, as little-endian words; then the
// glyphs at their character numbers, 256 of them for a font of 96.
TEST(ArtportFont, Psf2HeaderIsTheKernelsAndGlyphsKeepTheirNumbers) {
    // The two shapes differ in bytes a glyph, 16 against 32, and in width. Both headers give a
    // count of 256 (bytes 0, 1, 0, 0), although the second font has only 96 characters.
    struct Case {
        FontShape shape;
        Bytes header;
    } cases[] = {
        {{"8x16", 8, 16, 256}, {0x72, 0xB5, 0x4A, 0x86, 0,  0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0,
                                0,    1,    0,    0,    16, 0, 0, 0, 16, 0, 0, 0, 8, 0, 0, 0}},
        {{"12x16 of 96", 12, 16, 96},
         {0x72, 0xB5, 0x4A, 0x86, 0,  0, 0, 0, 32, 0, 0, 0, 0,  0, 0, 0,
          0,    1,    0,    0,    32, 0, 0, 0, 16, 0, 0, 0, 12, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.name);
        test::TempDir dir;
        const Bytes pif = pif_font(c.shape);
        test::write_file(dir / "F.PIF", pif);
        font(dir, {"F.PIF", "F.psf"});
        const Bytes psf = read_bytes(dir / "F.psf");
        // The division comes first: 8 x 16 gives 1 * 16 = 16 bytes and 12 x 16 gives 19 / 8 = 2,
        // times 16 = 32. The PSF is then 32 + 256 * 32 = 8224 bytes for the wider font.
        const std::size_t glyph = (c.shape.width + 7) / 8 * c.shape.height;
        ASSERT_EQ(psf.size(), 32 + 256 * glyph);
        EXPECT_EQ(Bytes(psf.begin(), psf.begin() + 32), c.header);
        const int first = c.shape.count == 96 ? 32 : 0;
        for (int g = 0; g < c.shape.count; ++g) {
            // The last + 1 steps over the width byte, which a PSF glyph does not have. For glyph 1
            // of the 12 x 16 font the rows start at 32 + 33 + 1 = 66 in the .PIF and at 32 + 33 *
            // 32 = 1088 in the PSF, as it is character 33 there.
            const auto record = pif.begin() + 32 + g * (glyph + 1) + 1;
            const auto in_psf = psf.begin() + 32 + (first + g) * glyph;
            ASSERT_TRUE(std::equal(record, record + glyph, in_psf)) << "glyph " << g;
        }
        // This looks at characters 0 to 31 of the 96-character font. For a font of 256 `first` is
        // 0, the range is empty and the check holds by itself.
        EXPECT_TRUE(std::all_of(psf.begin() + 32, psf.begin() + 32 + first * glyph, [](uint8_t b) {
            return b == 0;
        })) << "characters the font does not have are blank";
    }
}

// A version 1 file (256 or 512 glyphs of 8 pixels) reads as its glyphs; 512 are more than a
// .PIF holds, but --first and --count take 256 of them.
TEST(ArtportFont, Psf1FontsReadAndTheirCountsAreChecked) {
    test::TempDir dir;
    const FontShape shape{"8x14", 8, 14, 256};
    const Bytes raw = raw_font(shape);
    // The third byte is 0 for 256 glyphs and, in the larger file below, 1 for 512. The fourth is
    // the rows of a glyph, which at 8 pixels wide is also its bytes: 14.
    const Bytes psf1 = with_header({0x36, 0x04, 0x00, 14}, raw);
    test::write_file(dir / "ONE.psf", psf1);
    font(dir, {"ONE.psf", "ONE.F14"});
    EXPECT_EQ(read_bytes(dir / "ONE.F14"), raw);

    Bytes twice = raw;
    // The upper 256 glyphs are the lower half's bytes in reverse order, so the halves differ and a
    // selection that took the wrong one would be seen.
    twice.insert(twice.end(), raw.rbegin(), raw.rend());
    const Bytes psf512 = with_header({0x36, 0x04, 0x01, 14}, twice);
    test::write_file(dir / "TWO.psf", psf512);
    const auto refused = artport_test::artport_here(dir.path(), {"font", "TWO.psf", "TWO.PIF"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("512 characters: a .PIF holds 96 or 256"), std::string::npos)
        << refused.err;
    // Without --first these 256 start at character 0. A .PIF of 96 taken from a font of 256 starts
    // at 32 instead, as the split test shows.
    font(dir, {"TWO.psf", "LOW.F14", "--count", "256"});
    EXPECT_EQ(read_bytes(dir / "LOW.F14"), raw);
    font(dir, {"TWO.psf", "HIGH.F14", "--first", "256", "--count", "256"});
    EXPECT_EQ(read_bytes(dir / "HIGH.F14"), Bytes(raw.rbegin(), raw.rend()));
}

// A BDF glyph of a box smaller than the font's, and moved, lands where its offsets put it.
TEST(ArtportFont, BdfGlyphsStandInTheCellWhereTheirBoxesPutThem) {
    test::TempDir dir;
    // The reader also has to accept what this text brings along: CR LF line ends, a comment,
    // properties, a glyph without SWIDTH, hexadecimal in small letters, and a gap in the numbering
    // at character 66.
    test::write_file(dir / "SMALL.bdf", std::string("STARTFONT 2.1\r\n"
                                                    "COMMENT a font of two glyphs\r\n"
                                                    "FONT small\r\nSIZE 8 75 75\r\n"
                                                    "FONTBOUNDINGBOX 8 8 0 -2\r\n"
                                                    "STARTPROPERTIES 1\r\nFONT_ASCENT 6\r\n"
                                                    "ENDPROPERTIES\r\nCHARS 2\r\n"
                                                    "STARTCHAR dot\r\nENCODING 65\r\n"
                                                    "SWIDTH 500 0\r\nDWIDTH 6 0\r\n"
                                                    "BBX 2 2 3 1\r\nBITMAP\r\nC0\r\n40\r\n"
                                                    "ENDCHAR\r\n"
                                                    "STARTCHAR bar\r\nENCODING 67\r\n"
                                                    "DWIDTH 6 0\r\nBBX 8 1 0 -2\r\nBITMAP\r\n"
                                                    "ff\r\nENDCHAR\r\nENDFONT\r\n"));
    font(dir, {"SMALL.bdf", "SMALL.F08"});
    // A raw font has all 256 characters, so those the BDF does not name are expected as zero rows.
    Bytes expected(256 * 8, 0);
    // The cell's 8 lines run from 2 below the baseline to 6 above it: a box 2 high whose
    // bottom is 1 above the baseline is on lines 3 and 4, from column 3; a line 2 below the
    // baseline is the last.
    expected[65 * 8 + 3] = 0x18;
    expected[65 * 8 + 4] = 0x08;
    expected[67 * 8 + 7] = 0xFF;
    EXPECT_EQ(read_bytes(dir / "SMALL.F08"), expected);
    font(dir, {"SMALL.bdf", "SMALL.PIF"});
    const Bytes pif = read_bytes(dir / "SMALL.PIF");
    ASSERT_EQ(pif.size(), 32 + 96 * 9u) << "characters 65 to 67 make a 96-character font";
    // An 8 x 8 record is 9 bytes and the font starts at character 32, so the width byte of
    // character 65 is at 32 + 33 * 9 = 329. It holds the glyph's advance of 6, not the cell's 8.
    EXPECT_EQ(pif[32 + (65 - 32) * 9], 6) << "DWIDTH is the width byte";
    EXPECT_EQ(pif[32 + (66 - 32) * 9], 8) << "a character left out is a blank of the cell";
}

// One run that must fail. The extension of `in` decides how artport reads `file`, so it is part of
// the case, and `said` need only be found somewhere in the error output.
struct Refusal {
    const char* label;
    std::string file; // written as IN
    std::string in;
    std::vector<std::string> words; // after IN
    int status;
    const char* said;
};

std::string bdf_with(const std::string& glyph) {
    return "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 0\nCHARS 1\n" + glyph + "ENDFONT\n";
}

// After the magic come seven words, least significant byte first, so a count of 256 is written 0,
// 1, 0, 0. The values are not checked against each other or against any glyph data, which lets the
// cases state sizes that are false.
Bytes psf2_header(uint32_t count, uint32_t bytes, uint32_t height, uint32_t width) {
    Bytes header{0x72, 0xB5, 0x4A, 0x86};
    for (const uint32_t word : {0u, 32u, 0u, count, bytes, height, width}) {
        for (int shift = 0; shift < 32; shift += 8) {
            header.push_back(static_cast<uint8_t>(word >> shift));
        }
    }
    return header;
}

// Built from a range, the string keeps zero bytes, so binary fonts and BDF text can share the one
// `file` field.
std::string text_of(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Each case writes one input file, runs artport font on it and checks the status, the reason given
// and that the directory has gained no file. The larger inputs are made first, as several cases
// use them.
TEST(ArtportFont, DamagedFilesAndWhatFormatsCannotHoldAreRefusedWithTheirReasons) {
    const FontShape wide{"12x16", 12, 16, 256};
    const FontShape narrow{"8x16", 8, 16, 256};
    Bytes psf_cut = psf2_header(256, 16, 16, 8);
    // The header promises 256 * 16 = 4096 bytes of glyphs, and the file is given 100 * 16 = 1600
    // zero bytes after it. The expected message names both numbers.
    psf_cut.resize(32 + 100 * 16);
    std::string many_glyphs = "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 0\n";
    // Characters 0 to 299 are more than either a .PIF or a raw font holds, so one text serves both
    // refusals.
    for (int c = 0; c < 300; ++c) {
        many_glyphs +=
            "STARTCHAR g\nENCODING " + std::to_string(c) + "\nBBX 8 1 0 0\nBITMAP\n01\nENDCHAR\n";
    }
    Bytes labelled_sheet;
    {
        test::TempDir dir;
        test::write_file(dir / "N.PIF", pif_font(narrow));
        // artport png draws this font as a sheet of 137 x 263 pixels, while 16 cells of 8 are 128
        // across. It therefore fails as a --cell 8x16 sheet just as it does with 12x16.
        ASSERT_EQ(artport_test::artport_here(dir.path(), {"png", "N.PIF", "N.png"}).status, 0);
        labelled_sheet = read_bytes(dir / "N.png");
    }
    // Sound by itself, for the cases whose fault lies around the glyph: given twice, placed before
    // FONTBOUNDINGBOX, or followed by one numbered far away.
    const std::string good_glyph = "STARTCHAR a\nENCODING 65\nBBX 8 1 0 0\nBITMAP\nFF\nENDCHAR\n";
    // Status 1 is for a file that cannot be read or a font the other format cannot hold, status 2
    // for a command line that makes no sense. Glyphs count up to the highest number: two glyphs
    // numbered 0 and 1114111 make 1114112, too many even at 1 x 1 pixel. A row 300 pixels wide
    // takes 38 bytes, hence the 76 digits, and the message there names character 32 because the
    // blanks filled in before 65 get the cell's width.
    const Refusal cases[] = {
        {"not BDF", "FONT x\n", "A.bdf", {"O.PIF"}, 1, "A.bdf: not a BDF font"},
        {"BBX of three numbers",
         bdf_with("STARTCHAR a\nENCODING 65\nBBX 8 1 0\nBITMAP\n"),
         "A.bdf",
         {"O.PIF"},
         1,
         "A.bdf: line 6: BBX needs four whole numbers"},
        {"row not hexadecimal",
         bdf_with("STARTCHAR a\nENCODING 65\nBBX 8 1 0 0\nBITMAP\nG1\nENDCHAR\n"),
         "A.bdf",
         {"O.PIF"},
         1,
         "line 8: glyph a: \"G1\" is not one of its rows"},
        {"rows past the box",
         bdf_with("STARTCHAR a\nENCODING 65\nBBX 8 1 0 0\nBITMAP\n01\n02\nENDCHAR\n"),
         "A.bdf",
         {"O.PIF"},
         1,
         "\"02\" is not one of its rows"},
        {"ENCODING not a number",
         bdf_with("STARTCHAR a\nENCODING x\n"),
         "A.bdf",
         {"O.PIF"},
         1,
         "line 5: ENCODING needs a character number"},
        {"no ENDCHAR",
         bdf_with("STARTCHAR a\nENCODING 65\nBBX 8 1 0 0\nBITMAP\n01\n"),
         "A.bdf",
         {"O.PIF"},
         1,
         "glyph a has no ENDCHAR"},
        {"cut inside a glyph",
         "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 0\nSTARTCHAR a\nBBX 8 1 0 0",
         "A.bdf",
         {"O.PIF"},
         1,
         "the file ends inside glyph a"},
        {"outside the font's box",
         bdf_with("STARTCHAR a\nENCODING 65\nBBX 8 1 4 0\nBITMAP\nFF\nENDCHAR\n"),
         "A.bdf",
         {"O.PIF"},
         1,
         "character 65 reaches outside the FONTBOUNDINGBOX"},
        {"glyph before the box",
         "STARTFONT 2.1\n" + good_glyph,
         "A.bdf",
         {"O.PIF"},
         1,
         "line 2: STARTCHAR before FONTBOUNDINGBOX"},
        {"a character twice",
         bdf_with(good_glyph + good_glyph),
         "A.bdf",
         {"O.PIF"},
         1,
         "character 65 a second time"},
        {"a huge box",
         "STARTFONT 2.1\nFONTBOUNDINGBOX 60000 60000 0 0\n",
         "A.bdf",
         {"O.PIF"},
         1,
         "glyphs of 60000 x 60000 pixels are larger than 2040 x 255"},
        {"encodings too far apart",
         "STARTFONT 2.1\nFONTBOUNDINGBOX 2040 255 0 0\n" + good_glyph +
             "STARTCHAR b\nENCODING 1114111\nBBX 8 1 0 0\nBITMAP\nFF\nENDCHAR\n",
         "A.bdf",
         {"O.PIF"},
         1,
         "glyphs of 2040 x 255 pixels are more than artport takes"},
        {"small glyphs numbered too far apart",
         "STARTFONT 2.1\nFONTBOUNDINGBOX 1 1 0 0\nSTARTCHAR a\nENCODING 0\nBBX 1 1 0 0\n"
         "BITMAP\n80\nENDCHAR\nSTARTCHAR b\nENCODING 1114111\nBBX 1 1 0 0\nBITMAP\n80\n"
         "ENDCHAR\n",
         "A.bdf",
         {"O.bdf"},
         1,
         "1114112 glyphs of 1 x 1 pixels are more than artport takes"},
        {"blank records of a cell too wide for a width byte",
         "STARTFONT 2.1\nFONTBOUNDINGBOX 300 1 0 0\nSTARTCHAR a\nENCODING 65\nDWIDTH 8 0\n"
         "BBX 300 1 0 0\nBITMAP\n" +
             std::string(76, '0') + "\nENDCHAR\n",
         "A.bdf",
         {"O.PIF"},
         1,
         "character 32 is 300 pixels wide: a .PIF's width byte holds 0 to 255"},
        {"PSF cut short",
         text_of(psf_cut),
         "A.psf",
         {"O.PIF"},
         1,
         "A.psf: cut short: its 256 glyphs need 4096 bytes after the header, it has 1600"},
        {"PSF1 cut short",
         text_of(Bytes{0x36, 0x04, 0, 16, 1, 2, 3}),
         "A.psf",
         {"O.PIF"},
         1,
         "cut short: its 256 glyphs need 4096 bytes"},
        {"PSF of 4294967295 glyphs",
         text_of(psf2_header(0xFFFFFFFF, 16, 16, 8)),
         "A.psf",
         {"O.PIF"},
         1,
         "4294967295 glyphs of 8 x 16 pixels are more than artport takes"},
        {"PSF of no glyphs",
         text_of(psf2_header(0, 16, 16, 8)),
         "A.psf",
         {"O.PIF"},
         1,
         "A.psf: its header says it holds no glyphs"},
        {"PSF glyph size not its rows",
         text_of(psf2_header(1, 15, 16, 8)),
         "A.psf",
         {"O.PIF"},
         1,
         "its glyphs of 8 x 16 pixels are 16 bytes each, not 15 as its header says"},
        {"PSF of no magic",
         "hello, world, this is not a font",
         "A.psf",
         {"O.PIF"},
         1,
         "not a PSF font"},
        {"raw of the wrong size",
         text_of(Bytes(4000, 0)),
         "A.F16",
         {"O.PIF"},
         1,
         "A.F16: a raw font of 16-row glyphs is 4096 bytes"},
        {"PIF of no glyphs",
         text_of(Bytes(32, 0)),
         "A.PIF",
         {"O.bdf"},
         1,
         "A.PIF: glyphs of 0 x 0 pixels hold nothing"},
        {"12 pixels into raw",
         text_of(pif_font(wide)),
         "W.PIF",
         {"W.F16"},
         1,
         "W.PIF cannot go into W.F16: its glyphs are 12 x 16 pixels: a raw font's glyphs are 8 "
         "pixels wide"},
        {"16 rows into .f14",
         text_of(pif_font(narrow)),
         "N.PIF",
         {"N.F14"},
         1,
         "this raw font's glyphs have 14 rows"},
        {"300 glyphs into a .PIF",
         many_glyphs,
         "M.bdf",
         {"M.PIF"},
         1,
         "M.bdf cannot go into M.PIF: 300 characters: a .PIF holds 96 or 256"},
        {"300 glyphs into raw",
         many_glyphs,
         "M.bdf",
         {"M.F08"},
         1,
         "300 characters: a raw font holds 256"},
        {"characters it lacks",
         text_of(pif_font(narrow)),
         "N.PIF",
         {"O.bdf", "--first", "250", "--count", "10"},
         1,
         "N.PIF cannot go into O.bdf: it has characters 0 to 255, not characters 250 to 259"},
        {"a sheet without --cell",
         text_of(pif_font(narrow)),
         "N.png",
         {"O.PIF"},
         2,
         "reading the sheet N.png needs --cell WxH"},
        {"a sheet of another width",
         text_of(labelled_sheet),
         "N.png",
         {"O.PIF", "--cell", "12x16"},
         1,
         "N.png: a sheet of 137 x 263 pixels is not 16 cells of 12 x 16 across"},
        {"a sheet with labels",
         text_of(labelled_sheet),
         "N.png",
         {"O.PIF", "--cell", "8x16"},
         1,
         "137 x 263 pixels is not 16 cells of 8 x 16 across and whole cells down (a sheet with "
         "labels?"},
        {"a --cell of no size",
         text_of(pif_font(narrow)),
         "N.PIF",
         {"O.png", "--cell", "8"},
         2,
         "--cell 8 is not a cell size such as 8x16"},
        {"a --cell past the largest glyphs",
         text_of(pif_font(narrow)),
         "N.PIF",
         {"O.png", "--cell", "1073741824x1073741824"},
         2,
         "--cell 1073741824x1073741824: glyphs of 1073741824 x 1073741824 pixels are larger than "
         "2040 x 255"},
        {"cells smaller than the glyphs",
         text_of(pif_font(wide)),
         "W.PIF",
         {"O.png", "--cell", "8x16"},
         1,
         "its glyphs of 12 x 16 pixels do not fit cells of 8 x 16"},
        {"--cell without a sheet",
         text_of(pif_font(narrow)),
         "N.PIF",
         {"O.bdf", "--cell", "8x16"},
         2,
         "--cell is the size of a PNG sheet's cells"},
        {"an unknown extension",
         text_of(pif_font(narrow)),
         "N.PIF",
         {"O.fnt"},
         2,
         "O.fnt is not a font file artport knows (.pif, .bdf, .psf, .f08, .f14, .f16 or .png)"},
        {"a split of 96 characters",
         text_of(pif_font({"96", 8, 16, 96})),
         "S.PIF",
         {"--split", "A", "B", "C"},
         1,
         "S.PIF cannot be split: the font joiner's fonts make characters 0 to 255, and it has "
         "characters 32 to 127"},
        {"a split into other files",
         text_of(pif_font(narrow)),
         "N.PIF",
         {"--split", "A", "B.bdf", "C"},
         2,
         "--split writes .PIF fonts, not B.bdf"},
        {"a split of two names",
         text_of(pif_font(narrow)),
         "N.PIF",
         {"--split", "A", "B"},
         2,
         "font --split needs a font and the three fonts to write"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case has its own directory holding only the input, which is what makes the count of
        // one file below mean that nothing was written.
        test::TempDir dir;
        test::write_file(dir / c.in, c.file);
        std::vector<std::string> args{"font", c.in};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const auto run = artport_test::artport_here(dir.path(), args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        std::size_t files = 0;
        // Only the number of entries matters, so the entry itself goes unused, and the attribute
        // keeps the compiler from warning about it.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            ++files;
        }
        EXPECT_EQ(files, 1u) << "nothing is written";
    }
}

// The joiner's three fonts out of a 256-character font, joined by the real font joiner, give
// the font back: the PC's own ROM font as a raw .f16 byte for byte, and a 12-pixel-wide .PIF
// with its title.
TEST(ArtportFont, SplitFontsJoinBackIntoTheFont) {
    test::TempDir dir;
    Bytes rom;
    // 256 glyphs of 16 one-byte rows make the 4096 bytes an .f16 file must have.
    for (int c = 0; c < 256; ++c) {
        const auto rows = test::fonts().glyph(16, static_cast<uint8_t>(c));
        rom.insert(rom.end(), rows.begin(), rows.end());
    }
    test::write_file(dir / "vga.f16", rom);
    // The three names are given without an extension and come out as A.PIF, B.PIF and C.PIF.
    font(dir, {"vga.f16", "--split", "A", "B", "C"});
    for (const char* name : {"A.PIF", "B.PIF", "C.PIF"}) {
        const Bytes part = read_bytes(dir / name);
        ASSERT_EQ(part.size(), 32 + 96 * 17u) << name;
        EXPECT_EQ(part[6], 0xFF) << name << " is a 96-character font";
        // Bytes 2 to 5 are the width, the height, the bytes a row and the height again, as
        // pif_font writes them.
        EXPECT_EQ(Bytes(part.begin() + 2, part.begin() + 6), (Bytes{8, 16, 1, 16})) << name;
    }
    const Bytes third = read_bytes(dir / "C.PIF");
    // The first font has characters 32 to 127 and the second 160 to 255, which leaves 256 - 192 =
    // 64 for the third. Its other 32 records are blanks: a width byte of 8 and rows of 0, the two
    // values allowed here.
    EXPECT_TRUE(std::all_of(third.begin() + 32 + 64 * 17, third.end(), [](uint8_t b) {
        return b == 0 || b == 8;
    })) << "the third font's last 32 glyphs are blank";
    // The joiner takes the three parts and then the name of the font to make, all without an
    // extension, and is run in the directory that holds them.
    const auto joined = test::run_executable(KERNWELD_EXE, {"A", "B", "C", "J"}, dir.path());
    ASSERT_EQ(joined.status, 0);
    ASSERT_NE(joined.out.find("J.PIF created as 256-character font."), std::string::npos)
        << joined.out;
    // Going back to the raw format compares the glyphs alone. The header of the joined font is
    // covered by the comparison of WJ.PIF below.
    font(dir, {"J.PIF", "j.f16"});
    EXPECT_EQ(read_bytes(dir / "j.f16"), rom);
    // A .PIF of 96 out of the 256 begins at 32 unless told otherwise: the split's first font.
    font(dir, {"J.PIF", "LOW.PIF", "--count", "96"});
    EXPECT_EQ(read_bytes(dir / "LOW.PIF"), read_bytes(dir / "A.PIF"));
    // Characters 160 to 255 are what the split put in its second font, so the selection must give
    // the same file, header included.
    font(dir, {"J.PIF", "HIGH.PIF", "--first", "160", "--count", "96"});
    EXPECT_EQ(read_bytes(dir / "HIGH.PIF"), read_bytes(dir / "B.PIF"));

    // WJ.PIF is made from the three parts alone, so it can equal the whole file only if the split
    // hands on the title as well as the two-byte rows.
    const Bytes wide = pif_font({"12x16", 12, 16, 256}, nullptr, "Wide");
    test::write_file(dir / "WIDE.PIF", wide);
    // A name that already ends in .PIF is taken as it is, beside two given without the extension.
    font(dir, {"WIDE.PIF", "--split", "WA.PIF", "WB", "WC"});
    ASSERT_EQ(test::run_executable(KERNWELD_EXE, {"WA", "WB", "WC", "WJ"}, dir.path()).status, 0);
    EXPECT_EQ(read_bytes(dir / "WJ.PIF"), wide);
}

// A font line of a build list runs once and is then up to date; a split names its three fonts.
TEST(ArtportFont, FontLinesOfABuildListKnowTheirFiles) {
    test::TempDir dir;
    test::write_file(dir / "vga.f16", raw_font({"8x16", 8, 16, 256}));
    // The second line reads A.PIF, which only the first line makes, so the lines have to run in
    // this order. The first names its output just A, and the build must still know that the file
    // is A.PIF.
    test::write_file(dir / "fonts.list", std::string("font vga.f16 --split A B C\n"
                                                     "font A.PIF A.bdf\n"));
    const auto first = artport_test::artport_here(dir.path(), {"build", "fonts.list"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "A.bdf"));
    // A dry run is enough to learn what the build thinks of each line. Both must be up to date,
    // which for the split depends on finding the three fonts it wrote.
    const auto again = artport_test::artport_here(dir.path(), {"build", "fonts.list", "--dry-run"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("fonts.list:1: up to date"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("fonts.list:2: up to date"), std::string::npos) << again.out;
}

} // namespace
