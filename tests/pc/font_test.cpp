// The ROM font tables rendered from the installed fonts: vertical and horizontal placement,
// the box characters that must join, letters, and a clear error for missing or damaged files.
#include "pc/font.h"
#include "pc/prerendered_fonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "pc/cp437.h"
#include "support/font_tables.h"
#include "support/test_helpers.h"

namespace {

using test::big_endian_at;
using test::put_u16;
using test::put_u32;
using test::recompute_checksum;
using test::table_in;
using test::TableSpan;
using test::u16_at;
using test::zero_table;

// Loads the installed fonts once for every test in the suite.
class RomFontsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        auto loaded = pc::RomFonts::load(TEST_FONT_DIR);
        if (loaded) {
            fonts_.emplace(std::move(loaded.value()));
        } else {
            load_error_ = loaded.error();
        }
    }
    static void TearDownTestSuite() { fonts_.reset(); }

    void SetUp() override { ASSERT_TRUE(fonts_.has_value()) << load_error_; }

    static std::vector<uint8_t> rows(int cell_height, uint8_t character) {
        const auto glyph = fonts_->glyph(cell_height, character);
        return {glyph.begin(), glyph.end()};
    }

    static inline std::optional<pc::RomFonts> fonts_;
    static inline std::string load_error_;
};

class EveryCellHeight : public RomFontsTest, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Fonts, EveryCellHeight, testing::Values(8, 14, 16));

TEST_P(EveryCellHeight, FullBlockFillsEveryRow) {
    EXPECT_EQ(rows(GetParam(), 0xDB), std::vector<uint8_t>(GetParam(), 0xFF));
}

TEST_P(EveryCellHeight, DoubleVerticalIsTheSameTwoColumnsInEveryRow) {
    EXPECT_EQ(rows(GetParam(), 0xBA), std::vector<uint8_t>(GetParam(), 0x36));
}

TEST_P(EveryCellHeight, DoubleHorizontalIsTwoFullRowsAndNothingElse) {
    const auto glyph = rows(GetParam(), 0xCD);
    int full_rows = 0;
    for (size_t y = 0; y < glyph.size(); ++y) {
        if (glyph[y] == 0xFF) {
            ++full_rows;
        } else {
            EXPECT_EQ(glyph[y], 0x00) << "row " << y;
        }
    }
    EXPECT_EQ(full_rows, 2);
}

TEST_P(EveryCellHeight, NulAndSpaceAreBlank) {
    const std::vector<uint8_t> blank(GetParam(), 0x00);
    EXPECT_EQ(rows(GetParam(), 0x00), blank);
    EXPECT_EQ(rows(GetParam(), 0x20), blank);
}

struct GlyphCase {
    int cell_height;
    uint8_t character;
    std::vector<uint8_t> rows;
};

// Whole glyphs as the ROM has them: a letter's rows pin the vertical placement, a descender
// the bottom rows, and the double corner runs off the right and bottom edges to join.
TEST_F(RomFontsTest, GlyphsMatchTheRomRows) {
    const GlyphCase cases[] = {
        {8, 'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
        {14,
         'A',
         {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00}},
        {16,
         'A',
         {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00,
          0x00}},
        {8, 'g', {0x00, 0x00, 0x76, 0xCC, 0xCC, 0x7C, 0x0C, 0xF8}},
        {8, 0xC9, {0x00, 0x00, 0x3F, 0x30, 0x37, 0x36, 0x36, 0x36}},
        {14,
         0xC9,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x30, 0x37, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36}},
        {16,
         0xC9,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x30, 0x37, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36,
          0x36}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rows(c.cell_height, c.character), c.rows)
            << "character " << int{c.character} << ", cell height " << c.cell_height;
    }
}

// Glyphs that fonts-pc's conversions of the IBM ROMs draw otherwise than other drawings of the
// same fonts (the reference emulator's own tables among them), one for each cell height: a
// font swapped for another shows here. Its 8 x 16 'M' is 7 pixels wide, the rightmost column
// left blank.
TEST_F(RomFontsTest, GlyphsThatTellTheseFontsFromOtherDrawingsAreTheirOwn) {
    const GlyphCase cases[] = {
        {8, '2', {0x78, 0xCC, 0x0C, 0x38, 0x60, 0xC4, 0xFC, 0x00}},
        {14,
         0xE0,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x74, 0xCC, 0xCC, 0xCC, 0xCC, 0x76, 0x00, 0x00, 0x00}},
        {16,
         'M',
         {0x00, 0x00, 0xC6, 0xEE, 0xFE, 0xFE, 0xD6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00,
          0x00}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rows(c.cell_height, c.character), c.rows)
            << "character " << int{c.character} << ", cell height " << c.cell_height;
    }
    uint8_t columns = 0;
    for (const uint8_t row : fonts_->glyph(16, 'M')) {
        columns = static_cast<uint8_t>(columns | row);
    }
    EXPECT_EQ(columns, 0xFE);
}

TEST_F(RomFontsTest, OtherCellHeightsGiveNoRows) {
    for (const int height : {0, 9, 15, -8, 32}) {
        EXPECT_TRUE(fonts_->glyph(height, 'A').empty()) << height;
    }
}

// A font folder of the test's own: copies of the installed fonts, one of them then broken.
class FontFolder {
public:
    FontFolder() {
        for (const char* file : {"Px_IBM_CGA.ttf", "Px_IBM_EGA8.ttf", "Px_IBM_VGA8.ttf"}) {
            std::filesystem::copy_file(std::filesystem::path(TEST_FONT_DIR) / file, dir_ / file);
        }
    }

    void remove(const char* file) { std::filesystem::remove(dir_ / file); }
    void overwrite(const char* file, const std::string& bytes) {
        test::write_file(dir_ / file, bytes);
    }
    std::string path() const { return dir_.path().string(); }

private:
    test::TempDir dir_;
};

TEST(RomFontsLoad, LoadsFromACopyOfTheInstalledFonts) {
    const FontFolder folder;
    const auto loaded = pc::RomFonts::load(folder.path());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value().glyph(8, 0xDB)[7], 0xFF);
}

TEST(RomFontsLoad, MissingOrDamagedFileIsNamedWithThePackage) {
    const std::string vga =
        test::read_file(std::filesystem::path(TEST_FONT_DIR) / "Px_IBM_VGA8.ttf");
    ASSERT_GT(vga.size(), 1000u);
    const struct {
        const char* file;
        bool missing;
        std::string bytes;
    } cases[] = {
        {"Px_IBM_CGA.ttf", true, ""},
        {"Px_IBM_EGA8.ttf", false, ""},
        {"Px_IBM_EGA8.ttf", false, "not a font at all"},
        {"Px_IBM_VGA8.ttf", false, vga.substr(0, 12)},
        {"Px_IBM_VGA8.ttf", false, vga.substr(0, 1000)},
    };
    for (const auto& c : cases) {
        FontFolder folder;
        if (c.missing) {
            folder.remove(c.file);
        } else {
            folder.overwrite(c.file, c.bytes);
        }
        const auto loaded = pc::RomFonts::load(folder.path());
        ASSERT_FALSE(loaded) << c.file << ", " << c.bytes.size() << " bytes";
        EXPECT_NE(loaded.error().find(c.file), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find("install the fonts-pc package"), std::string::npos)
            << loaded.error();
    }
}

// A file cut anywhere past its table directory leaves a table running past its end.
TEST(RomFontsLoad, TruncatedFontIsRefusedByName) {
    const std::string vga =
        test::read_file(std::filesystem::path(TEST_FONT_DIR) / "Px_IBM_VGA8.ttf");
    for (size_t eighth = 1; eighth < 8; ++eighth) {
        FontFolder folder;
        folder.overwrite("Px_IBM_VGA8.ttf", vga.substr(0, vga.size() * eighth / 8));
        const auto loaded = pc::RomFonts::load(folder.path());
        ASSERT_FALSE(loaded) << eighth << " eighths";
        EXPECT_NE(loaded.error().find("Px_IBM_VGA8.ttf"), std::string::npos) << loaded.error();
    }
}

TEST(RomFontsLoad, MissingFolderNamesTheFirstFontAndThePackage) {
    const auto loaded = pc::RomFonts::load("no-such-font-folder");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(),
              "font Px_IBM_CGA.ttf not found in no-such-font-folder: install the fonts-pc package");
}

// The installed fonts pass the check at load: every table matches its directory's checksum.
TEST(RomFontsLoad, TheInstalledFontsPassTheirTableChecksums) {
    const auto loaded = pc::RomFonts::load(TEST_FONT_DIR);
    ASSERT_TRUE(loaded) << loaded.error();
}

// Fonts whose table directory is whole but whose tables are damaged are refused at load, by
// the checksums the directory gives, with a message naming the file and the package (and the
// table), instead of a screen of blank glyphs later.
TEST(RomFontsLoad, AFontDamagedBehindAWholeDirectoryIsRefusedByName) {
    using Damage = void (*)(std::string&);
    const struct {
        const char* what;
        const char* file;
        Damage damage;
        const char* names; // a part of the message beside the file and the package
    } cases[] = {
        {"a byte flipped inside the glyf table", "Px_IBM_CGA.ttf",
         [](std::string& f) {
             const TableSpan glyf = table_in(f, "glyf");
             f[glyf.offset + glyf.length / 2] ^= 0x10;
         },
         "table 'glyf' does not match its checksum"},
        {"the glyf table zeroed", "Px_IBM_EGA8.ttf",
         [](std::string& f) {
             const TableSpan glyf = table_in(f, "glyf");
             std::fill_n(f.begin() + static_cast<std::ptrdiff_t>(glyf.offset), glyf.length, '\0');
         },
         "table 'glyf' does not match its checksum"},
        {"everything after the directory zeroed", "Px_IBM_VGA8.ttf",
         [](std::string& f) {
             const size_t tables = (static_cast<uint8_t>(f[4]) << 8) | static_cast<uint8_t>(f[5]);
             std::fill(f.begin() + static_cast<std::ptrdiff_t>(12 + 16 * tables), f.end(), '\0');
         },
         "does not match its checksum"},
        {"the file cut inside the glyf table", "Px_IBM_VGA8.ttf",
         [](std::string& f) {
             const TableSpan glyf = table_in(f, "glyf");
             f.resize(glyf.offset + glyf.length / 2);
         },
         "cannot be read"},
        {"the last word of the loca table changed", "Px_IBM_VGA8.ttf",
         [](std::string& f) {
             const TableSpan loca = table_in(f, "loca");
             f[loca.offset + loca.length - 1] ^= 0x01;
         },
         "table 'loca' does not match its checksum"},
        {"a byte of the head table outside its checksum adjustment", "Px_IBM_CGA.ttf",
         [](std::string& f) { f[table_in(f, "head").offset + 18] ^= 0x01; },
         "table 'head' does not match its checksum"},
        {"a checksum in the directory", "Px_IBM_EGA8.ttf",
         [](std::string& f) { f[table_in(f, "cmap").entry + 7] ^= 0x01; },
         "table 'cmap' does not match its checksum"},
        {"the glyf table's tag renamed", "Px_IBM_VGA8.ttf",
         [](std::string& f) { f[table_in(f, "glyf").entry + 3] = 'x'; }, "no 'glyf' table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string font = test::read_file(std::filesystem::path(TEST_FONT_DIR) / c.file);
        c.damage(font);
        FontFolder folder;
        folder.overwrite(c.file, font);
        const auto loaded = pc::RomFonts::load(folder.path());
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().rfind(std::string("font ") + c.file + " in " + folder.path(), 0),
                  0u)
            << loaded.error();
        EXPECT_NE(loaded.error().find(c.names), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(": install the fonts-pc package"), std::string::npos)
            << loaded.error();
    }
}

// Where a font's Unicode map (platform 3, encoding 1, of format 4) keeps its segments' last
// and first characters, deltas and range offsets, each 2 bytes a segment.
struct UnicodeMap {
    size_t ends = 0;
    size_t starts = 0;
    size_t deltas = 0;
    size_t range_offsets = 0;
    size_t count = 0;
};

UnicodeMap unicode_map_of(const std::string& font) {
    const TableSpan cmap = table_in(font, "cmap");
    for (size_t record = cmap.offset + 4;
         record < cmap.offset + 4 + 8 * u16_at(font, cmap.offset + 2); record += 8) {
        if (u16_at(font, record) == 3 && u16_at(font, record + 2) == 1) {
            const size_t at = cmap.offset + big_endian_at(font, record + 4);
            EXPECT_EQ(u16_at(font, at), 4u);
            const size_t count = u16_at(font, at + 6) / 2;
            return {at + 14, at + 16 + 2 * count, at + 16 + 4 * count, at + 16 + 6 * count, count};
        }
    }
    ADD_FAILURE() << "no Unicode map of format 4";
    return {};
}

// The segment of the Unicode map that holds the character of `code`.
size_t segment_of(const std::string& font, const UnicodeMap& map, uint8_t code) {
    const char32_t c = pc::cp437_to_unicode(code);
    size_t segment = 0;
    while (segment < map.count && u16_at(font, map.ends + 2 * segment) < c) {
        ++segment;
    }
    EXPECT_LE(u16_at(font, map.starts + 2 * segment), c) << "code " << int{code};
    return segment;
}

// Where the glyph array entry of `code` lies (0 for a segment without one).
size_t glyph_entry_of(const std::string& font, uint8_t code) {
    const UnicodeMap map = unicode_map_of(font);
    const size_t segment = segment_of(font, map, code);
    const size_t range_offset = u16_at(font, map.range_offsets + 2 * segment);
    const char32_t c = pc::cp437_to_unicode(code);
    return range_offset == 0 ? 0
                             : map.range_offsets + 2 * segment + range_offset +
                                   2 * (c - u16_at(font, map.starts + 2 * segment));
}

// The glyph the Unicode map gives `code`.
uint32_t glyph_of(const std::string& font, uint8_t code) {
    const UnicodeMap map = unicode_map_of(font);
    const size_t segment = segment_of(font, map, code);
    const uint32_t delta = u16_at(font, map.deltas + 2 * segment);
    const size_t entry = glyph_entry_of(font, code);
    const uint32_t base = entry == 0 ? pc::cp437_to_unicode(code) : u16_at(font, entry);
    return (base + delta) & 0xFFFF;
}

// Where the 16-bit 'loca' entry of `glyph` lies (the fonts store their glyph offsets halved).
size_t loca_entry(const std::string& font, uint32_t glyph) {
    EXPECT_EQ(u16_at(font, table_in(font, "head").offset + 50), 0u) << "16-bit glyph offsets";
    return table_in(font, "loca").offset + 2 * size_t{glyph};
}

// Where the glyph of `code` begins in the file.
size_t glyph_at(const std::string& font, uint8_t code) {
    return table_in(font, "glyf").offset + 2 * u16_at(font, loca_entry(font, glyph_of(font, code)));
}

// The helpers read the installed fonts as FreeType does: the glyphs they find are the ones drawn.
TEST(RomFontsLoad, TheTestsFindTheGlyphsTheRendererDraws) {
    const std::string vga =
        test::read_file(std::filesystem::path(TEST_FONT_DIR) / "Px_IBM_VGA8.ttf");
    std::string again = vga;
    for (const char* tag : {"cmap", "glyf", "head", "loca", "maxp"}) {
        recompute_checksum(again, tag);
    }
    EXPECT_EQ(again, vga) << "the checksums recomputed are the file's own";
    // DBh's glyph is one square: its box is the cell, which the glyph of 'A' lies within.
    const size_t block = glyph_at(vga, 0xDB);
    const size_t letter = glyph_at(vga, 'A');
    EXPECT_EQ(u16_at(vga, block), 1u) << "one contour";
    EXPECT_GE(static_cast<int16_t>(u16_at(vga, letter + 4)),
              static_cast<int16_t>(u16_at(vga, block + 4)));
    EXPECT_LE(static_cast<int16_t>(u16_at(vga, letter + 8)),
              static_cast<int16_t>(u16_at(vga, block + 8)));
    EXPECT_NE(glyph_of(vga, 0xDB), glyph_of(vga, 'A'));
}

// Fonts whose tables all match their checksums (recomputed after the damage) but which give
// no glyph to draw for a character the programs show are refused at load, naming the file,
// the package and what is missing, instead of blank screens later.
TEST(RomFontsLoad, AFontWithoutTheGlyphsItDrawsIsRefusedByName) {
    using Damage = void (*)(std::string&);
    const struct {
        const char* what;
        const char* file;
        std::vector<const char*> tables; // whose checksums are recomputed
        Damage damage;
        const char* names; // a part of the message beside the file and the package
    } cases[] = {
        {"the glyf table zeroed",
         "Px_IBM_CGA.ttf",
         {"glyf"},
         [](std::string& f) { zero_table(f, "glyf"); },
         "its glyph of character 01h has no outline"},
        {"the loca table zeroed",
         "Px_IBM_EGA8.ttf",
         {"loca"},
         [](std::string& f) { zero_table(f, "loca"); },
         "its glyph of character 01h is empty"},
        {"every loca entry past the end of glyf",
         "Px_IBM_VGA8.ttf",
         {"loca"},
         [](std::string& f) {
             const TableSpan loca = table_in(f, "loca");
             for (size_t at = 0; at + 2 <= loca.length; at += 2) {
                 put_u16(f, loca.offset + at, 0xFFFF);
             }
         },
         "its 'loca' table puts the glyph of character 01h outside its 'glyf' table"},
        {"the loca entries running backwards",
         "Px_IBM_CGA.ttf",
         {"loca"},
         [](std::string& f) {
             const TableSpan loca = table_in(f, "loca");
             for (size_t at = 0; at + 2 <= loca.length; at += 2) {
                 put_u16(f, loca.offset + at, static_cast<uint32_t>(loca.length - at));
             }
         },
         "its 'loca' table puts the glyph of character 01h outside its 'glyf' table"},
        {"the glyf table's length in the directory halved",
         "Px_IBM_EGA8.ttf",
         {"glyf"},
         [](std::string& f) {
             const TableSpan glyf = table_in(f, "glyf");
             put_u32(f, glyf.entry + 12, static_cast<uint32_t>(glyf.length / 2));
         },
         "its 'loca' table puts the glyph of character 01h outside its 'glyf' table"},
        {"the glyph of DBh made empty",
         "Px_IBM_VGA8.ttf",
         {"loca"},
         [](std::string& f) {
             const size_t entry = loca_entry(f, glyph_of(f, 0xDB));
             put_u16(f, entry + 2, u16_at(f, entry));
         },
         "its glyph of character DBh is empty"},
        {"the glyph of 'A' with no contours",
         "Px_IBM_CGA.ttf",
         {"glyf"},
         [](std::string& f) { put_u16(f, glyph_at(f, 'A'), 0); },
         "its glyph of character 41h has no outline"},
        {"the glyph of 'A' with a box inside out",
         "Px_IBM_EGA8.ttf",
         {"glyf"},
         [](std::string& f) {
             const size_t glyph = glyph_at(f, 'A');
             const uint32_t x_min = u16_at(f, glyph + 2);
             put_u16(f, glyph + 2, u16_at(f, glyph + 6));
             put_u16(f, glyph + 6, x_min);
         },
         "its glyph of character 41h has no outline"},
        {"the glyph of 'A' with more contours than its bytes hold",
         "Px_IBM_VGA8.ttf",
         {"glyf"},
         [](std::string& f) { put_u16(f, glyph_at(f, 'A'), 0x7FFF); },
         "its glyph of character 41h has no outline"},
        {"the glyph of 'A' with its first contour ending before its first point",
         "Px_IBM_CGA.ttf",
         {"glyf"},
         [](std::string& f) { put_u16(f, glyph_at(f, 'A') + 10, 0xFFFF); },
         "its glyph of character 41h has no outline"},
        {"the glyph of 'A' with more instructions than its bytes hold",
         "Px_IBM_EGA8.ttf",
         {"glyf"},
         [](std::string& f) {
             const size_t glyph = glyph_at(f, 'A');
             put_u16(f, glyph + 10 + 2 * u16_at(f, glyph), 0xFFFF);
         },
         "its glyph of character 41h has no outline"},
        {"the glyph of 'A' with flags calling for more coordinates than it holds",
         "Px_IBM_VGA8.ttf",
         {"glyf"},
         [](std::string& f) {
             const size_t glyph = glyph_at(f, 'A');
             const size_t instructions = glyph + 10 + 2 * u16_at(f, glyph);
             const size_t flags = instructions + 2 + u16_at(f, instructions);
             std::fill_n(f.begin() + static_cast<std::ptrdiff_t>(flags), 40, '\0');
         },
         "its glyph of character 41h has no outline"},
        {"maxp counting no glyphs",
         "Px_IBM_CGA.ttf",
         {"maxp"},
         [](std::string& f) { put_u16(f, table_in(f, "maxp").offset + 4, 0); },
         "it has no glyph for character 01h"},
        {"maxp cut to 4 bytes",
         "Px_IBM_VGA8.ttf",
         {"maxp"},
         [](std::string& f) { put_u32(f, table_in(f, "maxp").entry + 12, 4); },
         "its 'maxp' table is too short"},
        {"the Unicode map giving 'A' no glyph",
         "Px_IBM_CGA.ttf",
         {"cmap"},
         [](std::string& f) { put_u16(f, glyph_entry_of(f, 'A'), 0); },
         "it has no glyph for character 41h"},
        {"the Unicode map sending DBh to glyph 0",
         "Px_IBM_EGA8.ttf",
         {"cmap"},
         [](std::string& f) {
             const UnicodeMap map = unicode_map_of(f);
             put_u16(f, map.deltas + 2 * segment_of(f, map, 0xDB),
                     (0x10000 - pc::cp437_to_unicode(0xDB)) & 0xFFFF);
         },
         "it has no glyph for character DBh"},
        {"the Unicode map with DBh's segment beginning after its end",
         "Px_IBM_VGA8.ttf",
         {"cmap"},
         [](std::string& f) {
             const UnicodeMap map = unicode_map_of(f);
             const size_t segment = segment_of(f, map, 0xDB);
             put_u16(f, map.starts + 2 * segment, u16_at(f, map.ends + 2 * segment) + 1);
         },
         "its 'cmap' table has no Unicode character map that can be read"},
        {"the Unicode map with its first segment running into the next",
         "Px_IBM_CGA.ttf",
         {"cmap"},
         [](std::string& f) {
             const UnicodeMap map = unicode_map_of(f);
             put_u16(f, map.ends, u16_at(f, map.starts + 2));
         },
         "its 'cmap' table has no Unicode character map that can be read"},
        {"cmap with no Unicode map",
         "Px_IBM_CGA.ttf",
         {"cmap"},
         [](std::string& f) {
             const TableSpan cmap = table_in(f, "cmap");
             for (size_t r = 0; r < u16_at(f, cmap.offset + 2); ++r) {
                 put_u32(f, cmap.offset + 4 + 8 * r, 0x00010000); // Macintosh, Roman
             }
         },
         "its 'cmap' table has no Unicode character map that can be read"},
        {"cmap's maps placed past its end",
         "Px_IBM_EGA8.ttf",
         {"cmap"},
         [](std::string& f) {
             const TableSpan cmap = table_in(f, "cmap");
             for (size_t r = 0; r < u16_at(f, cmap.offset + 2); ++r) {
                 put_u32(f, cmap.offset + 8 + 8 * r, static_cast<uint32_t>(cmap.length - 2));
             }
         },
         "its 'cmap' table has no Unicode character map that can be read"},
        {"the Unicode map's segments running past cmap's end",
         "Px_IBM_VGA8.ttf",
         {"cmap"},
         [](std::string& f) { put_u16(f, unicode_map_of(f).ends - 8, 0xFFFE); },
         "its 'cmap' table has no Unicode character map that can be read"},
        {"head giving 0 units per em",
         "Px_IBM_VGA8.ttf",
         {"head"},
         [](std::string& f) { put_u16(f, table_in(f, "head").offset + 18, 0); },
         "its 'head' table gives no units per em from 16 to 16384"},
        {"head cut to 52 bytes",
         "Px_IBM_EGA8.ttf",
         {"head"},
         [](std::string& f) { put_u32(f, table_in(f, "head").entry + 12, 52); },
         "its 'head' table is too short"},
        {"head giving no glyph location format",
         "Px_IBM_CGA.ttf",
         {"head"},
         [](std::string& f) { put_u16(f, table_in(f, "head").offset + 50, 2); },
         "its 'head' table gives no glyph location format"},
        {"head giving 32-bit glyph offsets to a 16-bit loca",
         "Px_IBM_EGA8.ttf",
         {"head"},
         [](std::string& f) { put_u16(f, table_in(f, "head").offset + 50, 1); },
         "its 'loca' table puts the glyph of character 01h outside its 'glyf' table"},
        {"the glyf table empty in the directory",
         "Px_IBM_VGA8.ttf",
         {},
         [](std::string& f) {
             const TableSpan glyf = table_in(f, "glyf");
             put_u32(f, glyf.entry + 4, 0);
             put_u32(f, glyf.entry + 12, 0);
         },
         "it has no 'glyf' table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string font = test::read_file(std::filesystem::path(TEST_FONT_DIR) / c.file);
        c.damage(font);
        for (const char* tag : c.tables) {
            recompute_checksum(font, tag);
        }
        FontFolder folder;
        folder.overwrite(c.file, font);
        const auto loaded = pc::RomFonts::load(folder.path());
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error(), std::string("font ") + c.file + " in " + folder.path() +
                                      " is damaged (" + c.names +
                                      "): install the fonts-pc package");
    }
}

// What the check leaves alone: a glyph that no character of code page 437 maps to, made
// empty, draws nothing the programs show (as the space's empty glyph), and the font loads.
TEST(RomFontsLoad, AGlyphNoCharacterShowsMayBeEmpty) {
    std::string cga = test::read_file(std::filesystem::path(TEST_FONT_DIR) / "Px_IBM_CGA.ttf");
    std::vector<bool> shown(u16_at(cga, table_in(cga, "maxp").offset + 4) + 1u, false);
    for (int code = 0; code < 256; ++code) {
        shown.at(glyph_of(cga, static_cast<uint8_t>(code))) = true;
    }
    // A glyph with an outline, neither it nor the next one shown: emptying it moves the
    // start of the next one, whose bytes then begin with its outline.
    uint32_t glyph = 1;
    while (shown.at(glyph) || shown.at(glyph + 1) ||
           u16_at(cga, loca_entry(cga, glyph) + 2) == u16_at(cga, loca_entry(cga, glyph))) {
        ++glyph;
    }
    const size_t entry = loca_entry(cga, glyph);
    put_u16(cga, entry + 2, u16_at(cga, entry));
    recompute_checksum(cga, "loca");
    FontFolder folder;
    folder.overwrite("Px_IBM_CGA.ttf", cga);
    const auto loaded = pc::RomFonts::load(folder.path());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value().glyph(8, 'A')[0], 0x30);
}

// The head table's checksum adjustment is the whole file's, which its own checksum leaves
// out: a change there alone is not damage to a table.
TEST(RomFontsLoad, TheHeadTablesChecksumAdjustmentIsLeftOutOfItsChecksum) {
    std::string vga = test::read_file(std::filesystem::path(TEST_FONT_DIR) / "Px_IBM_VGA8.ttf");
    vga[table_in(vga, "head").offset + 9] ^= 0x55;
    FontFolder folder;
    folder.overwrite("Px_IBM_VGA8.ttf", vga);
    const auto loaded = pc::RomFonts::load(folder.path());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value().glyph(16, 0xDB)[0], 0xFF);
}

// The check at load is the project's own: FreeType starts with the first glyph drawn, not
// before (byte 00h is blank without it).
TEST(RomFontsLoad, LoadingDoesNotStartTheFontRenderer) {
    const auto loaded = pc::RomFonts::load(TEST_FONT_DIR);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_FALSE(loaded.value().renderer_started());
    EXPECT_EQ(loaded.value().glyph(16, 0x00)[0], 0x00);
    EXPECT_FALSE(loaded.value().renderer_started());
    EXPECT_EQ(loaded.value().glyph(16, 0xDB)[0], 0xFF);
    EXPECT_TRUE(loaded.value().renderer_started());
}

// The glyphs the build drew are the renderer's, every one of them, and a run whose fonts are
// the files they were drawn from takes them without starting the renderer.
TEST(PrerenderedFonts, AreTheRenderersGlyphsAndSpareItsStart) {
    const auto prerendered = pc::prerendered_rom_fonts();
    if (prerendered.empty()) {
        GTEST_SKIP() << "the build found no fonts to draw";
    }
    const auto drawn = pc::RomFonts::load(TEST_FONT_DIR);
    const auto taken = pc::RomFonts::load(TEST_FONT_DIR, prerendered);
    ASSERT_TRUE(drawn && taken);
    for (const int height : {8, 14, 16}) {
        for (int c = 0; c < 256; ++c) {
            const auto from_renderer = drawn.value().glyph(height, static_cast<uint8_t>(c));
            const auto from_build = taken.value().glyph(height, static_cast<uint8_t>(c));
            ASSERT_TRUE(std::equal(from_renderer.begin(), from_renderer.end(), from_build.begin(),
                                   from_build.end()))
                << "height " << height << ", character " << c;
        }
    }
    EXPECT_FALSE(taken.value().renderer_started());
}

// A font damaged so that every table still matches its checksum, with its size and table
// directory as they were, has the identity of the file the build drew its glyphs from; it is
// refused all the same, not shown with the glyphs of the font it was.
TEST(PrerenderedFonts, ADamagedFontOfTheSameIdentityIsStillRefused) {
    const auto prerendered = pc::prerendered_rom_fonts();
    if (prerendered.empty()) {
        GTEST_SKIP() << "the build found no fonts to draw";
    }
    const std::string vga =
        test::read_file(std::filesystem::path(TEST_FONT_DIR) / "Px_IBM_VGA8.ttf");
    std::string damaged = vga;
    // The glyf table zeroed but for its first word, which then holds the whole table's sum.
    const TableSpan glyf = table_in(damaged, "glyf");
    zero_table(damaged, "glyf");
    put_u32(damaged, glyf.offset, big_endian_at(damaged, glyf.entry + 4));
    const size_t directory_bytes = 12 + 16 * u16_at(vga, 4);
    ASSERT_EQ(damaged.size(), vga.size());
    ASSERT_EQ(damaged.compare(0, directory_bytes, vga, 0, directory_bytes), 0);
    std::string recomputed = damaged;
    recompute_checksum(recomputed, "glyf");
    ASSERT_EQ(recomputed, damaged) << "the glyf table still matches its checksum";
    FontFolder folder;
    folder.overwrite("Px_IBM_VGA8.ttf", damaged);
    const auto loaded = pc::RomFonts::load(folder.path(), prerendered);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "font Px_IBM_VGA8.ttf in " + folder.path() +
                                  " is damaged (its glyph of character 01h has no outline): "
                                  "install the fonts-pc package");
}

// Glyphs drawn from some other file are not taken: the font that is there is drawn.
TEST(PrerenderedFonts, DrawnFromAnotherFileAreLeftAlone) {
    const auto installed = pc::RomFonts::load(TEST_FONT_DIR);
    ASSERT_TRUE(installed);
    const std::vector<uint8_t> blank(256 * 16, 0);
    const pc::PrerenderedFont other[] = {
        {.identity = installed.value().identity(16) + 1, .cell_height = 16, .rows = blank},
        {.identity = installed.value().identity(16), .cell_height = 14, .rows = blank},
        {.identity = installed.value().identity(16),
         .cell_height = 16,
         .rows = std::span(blank).first(256 * 14)}};
    const auto loaded = pc::RomFonts::load(TEST_FONT_DIR, other);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.value().glyph(16, 0xDB)[0], 0xFF);
    EXPECT_TRUE(loaded.value().renderer_started());
}

// A file is known by what it holds, not by where it lies or what it is called.
TEST(PrerenderedFonts, ACopyOfTheFontsIsTheSameFontsAndTheThreeDiffer) {
    FontFolder folder;
    const auto copy = pc::RomFonts::load(folder.path());
    const auto installed = pc::RomFonts::load(TEST_FONT_DIR);
    ASSERT_TRUE(copy && installed);
    for (const int height : {8, 14, 16}) {
        EXPECT_EQ(copy.value().identity(height), installed.value().identity(height)) << height;
    }
    EXPECT_NE(installed.value().identity(8), installed.value().identity(14));
    EXPECT_NE(installed.value().identity(14), installed.value().identity(16));
    EXPECT_EQ(installed.value().identity(10), 0u);
}

} // namespace
