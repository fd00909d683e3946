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

#include "support/test_helpers.h"

namespace {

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

// Where a table lies in a font, from its table directory.
struct TableSpan {
    size_t entry = 0; // the offset of its directory entry
    size_t offset = 0;
    size_t length = 0;
};

uint32_t big_endian_at(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t k = 0; k < 4; ++k) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + k]);
    }
    return value;
}

TableSpan table_in(const std::string& font, const std::string& tag) {
    const size_t tables = (static_cast<uint8_t>(font[4]) << 8) | static_cast<uint8_t>(font[5]);
    for (size_t entry = 12; entry < 12 + 16 * tables; entry += 16) {
        if (font.compare(entry, 4, tag) == 0) {
            return {entry, big_endian_at(font, entry + 8), big_endian_at(font, entry + 12)};
        }
    }
    ADD_FAILURE() << "no table " << tag;
    return {};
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
