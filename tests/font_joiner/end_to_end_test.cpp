// End-to-end runs of the kernweld executable in a folder of its own, on small fonts made here:
// the usage text, the header echo and the checks in their order, the joined font byte for byte,
// and what happens to the output file when something goes wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/child_process.h"
#include "support/test_helpers.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr size_t HEADER = 32;
constexpr size_t BUFFER = 16000;
constexpr size_t R17 = 17; // 1 byte per row, 16 rows per character

std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

struct FontShape {
    uint8_t cell_width = 8;
    uint8_t cell_height = 16;
    uint8_t bytes_per_row = 1;
    uint8_t rows_per_char = 16;
    uint8_t charset = 0xFF;
};

size_t record_bytes(const FontShape& shape) {
    return size_t{shape.bytes_per_row} * shape.rows_per_char + 1;
}

// A font of `records` glyph records. Record g of font `id` starts with id and g, so any record
// can be recognised in the output; every other byte, the uninterpreted header bytes included,
// comes from a sequence seeded by id, so that moved or skipped bytes show.
Bytes make_font(uint8_t id, const FontShape& shape = {}, size_t records = 96) {
    const size_t size = record_bytes(shape);
    Bytes font(HEADER + records * size);
    uint32_t seed = 0x9E3779B9u * id;
    for (uint8_t& byte : font) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    font[2] = shape.cell_width;
    font[3] = shape.cell_height;
    font[4] = shape.bytes_per_row;
    font[5] = shape.rows_per_char;
    font[6] = shape.charset;
    for (size_t glyph = 0; glyph < records; ++glyph) {
        font[HEADER + glyph * size] = id;
        if (size > 1) {
            font[HEADER + glyph * size + 1] = static_cast<uint8_t>(glyph);
        }
    }
    return font;
}

Bytes slice(const Bytes& bytes, size_t from, size_t count) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

Bytes glyphs(const Bytes& font, size_t first, size_t count, size_t size) {
    return slice(font, HEADER + first * size, count * size);
}

// The header values the program prints for a font.
std::string echo(const std::string& name, const Bytes& font) {
    return "\n" + name + "\nCellw=" + std::to_string(font[2]) +
           "\nCellh=" + std::to_string(font[3]) + "\nBytes/row=" + std::to_string(font[4]) +
           "\nRows/char=" + std::to_string(font[5]) + "\n";
}

// Runs kernweld with `arguments` inside `folder`. A `file_size_limit` stops every file write
// beyond that many bytes, as a full disk would.
test::ChildRun kernweld(const fs::path& folder, const std::vector<std::string>& arguments,
                        std::optional<rlim_t> file_size_limit = std::nullopt) {
    return test::run_child(KERNWELD_EXE, arguments,
                           {.cwd = folder, .file_size_limit = file_size_limit});
}

// Three fonts of record size 17 in a fresh folder as a.PIF, b.PIF and c.PIF.
class KernweldTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        write_fonts();
    }
    void write_fonts() {
        test::write_file(at("a.PIF"), first);
        test::write_file(at("b.PIF"), second);
        test::write_file(at("c.PIF"), third);
    }
    fs::path at(const std::string& name) const { return folder.path() / name; }
    test::ChildRun run(const std::vector<std::string>& arguments = {"a", "b", "c", "out"}) const {
        return kernweld(folder.path(), arguments);
    }
    std::string echoes() const {
        return echo("a.PIF", first) + echo("b.PIF", second) + echo("c.PIF", third);
    }
    // The joined font of the three fonts as they are now, record size 17.
    Bytes joined() const {
        Bytes header = slice(first, 0, HEADER);
        header[6] = 0x45;
        return test::join({header, glyphs(third, 0, 32, R17),
                           slice(first, HEADER, first.size() - HEADER), glyphs(third, 32, 32, R17),
                           slice(second, HEADER, second.size() - HEADER)});
    }

    test::TempDir folder;
    Bytes first = make_font(1);
    Bytes second = make_font(2);
    Bytes third = make_font(3);
};

TEST_F(KernweldTest, FewerThanFourNamesGiveTheUsageTextAndOpenNothing) {
    const std::string usage = "Insufficient arguments\n"
                              "use is:   KERNWELD first second third output\n"
                              "where:\n"
                              "       first.pif  is font for chars 32-127\n"
                              "       second.pif is font for chars 160-255\n"
                              "       third.pif  is font for chars 0-31 and 128-159\n"
                              "       output.pif is the resultant 256-char font\n";
    const std::vector<std::vector<std::string>> cases = {{}, {"a"}, {"a", "b", "c"}};
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.size());
        const test::ChildRun result = run(arguments);
        EXPECT_EQ(result.out, usage);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"a.PIF", "b.PIF", "c.PIF"}));
    }
}

// Record size 17: each character's record comes from the font and glyph that feeds it, and the
// whole file is exactly header + 256 records.
TEST_F(KernweldTest, JoinsRecordSize17FontsByteForByte) {
    const test::ChildRun result = run({"a", "b", "c", "out", "ignored"});
    EXPECT_EQ(result.out, echoes() + "out.PIF created as 256-character font.");
    EXPECT_EQ(result.status, 0);

    const Bytes output = test::read_bytes(at("out.PIF"));
    ASSERT_EQ(output.size(), HEADER + 256 * R17);
    EXPECT_EQ(output[6], 0x45);
    Bytes first_header = slice(first, 0, HEADER);
    first_header[6] = 0x45;
    EXPECT_EQ(slice(output, 0, HEADER), first_header);
    EXPECT_EQ(slice(output, HEADER, 32 * R17), glyphs(third, 0, 32, R17));
    EXPECT_EQ(slice(output, HEADER + 32 * R17, 96 * R17), glyphs(first, 0, 96, R17));
    for (size_t c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const auto [font, glyph] = c < 32    ? std::pair{&third, c}
                                   : c < 128 ? std::pair{&first, c - 32}
                                   : c < 160 ? std::pair{&third, c - 96}
                                             : std::pair{&second, c - 160};
        EXPECT_EQ(glyphs(output, c, 1, R17), glyphs(*font, glyph, 1, R17));
    }
    EXPECT_EQ(entries(folder.path()),
              (std::set<std::string>{"a.PIF", "b.PIF", "c.PIF", "out.PIF"}));
    const fs::perms permissions = fs::status(at("out.PIF")).permissions();
    EXPECT_NE(permissions & fs::perms::owner_read, fs::perms::none);
    EXPECT_NE(permissions & fs::perms::owner_write, fs::perms::none);
}

TEST_F(KernweldTest, DifferentCellSizesAreJoinedWithTheFirstFontsCells) {
    const FontShape rows{
        .cell_width = 12, .cell_height = 14, .bytes_per_row = 2, .rows_per_char = 14};
    FontShape other = rows;
    other.cell_width = 9;
    other.cell_height = 20;
    first = make_font(1, rows);
    second = make_font(2, other);
    third =
        make_font(3, {.cell_width = 16, .cell_height = 9, .bytes_per_row = 2, .rows_per_char = 14});
    write_fonts();

    const test::ChildRun result = run();
    EXPECT_EQ(result.out, echoes() + "out.PIF created as 256-character font.");
    ASSERT_EQ(result.status, 0);
    const size_t size = 2 * 14 + 1;
    const Bytes output = test::read_bytes(at("out.PIF"));
    ASSERT_EQ(output.size(), HEADER + 256 * size);
    EXPECT_EQ(output[2], 12);
    EXPECT_EQ(output[3], 14);
    EXPECT_EQ(glyphs(output, 0, 32, size), glyphs(third, 0, 32, size));
    EXPECT_EQ(glyphs(output, 128, 32, size), glyphs(third, 32, 32, size));
    EXPECT_EQ(glyphs(output, 160, 96, size), glyphs(second, 0, 96, size));
}

TEST_F(KernweldTest, ExistingLongerOutputIsReplacedWithNothingOfItLeft) {
    test::write_file(at("out.PIF"), Bytes(20000, 0xEE));
    const test::ChildRun result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(test::read_bytes(at("out.PIF")), joined());
}

TEST_F(KernweldTest, TrailingBytesAfterTheGlyphsAreCopiedAndShiftTheRest) {
    first.insert(first.end(), {0xA1, 0xA2, 0xA3, 0xA4, 0xA5});
    second.insert(second.end(), {0xB1, 0xB2, 0xB3});
    write_fonts();
    const test::ChildRun result = run();
    EXPECT_EQ(result.status, 0);
    const Bytes output = test::read_bytes(at("out.PIF"));
    EXPECT_EQ(output.size(), HEADER + 256 * R17 + 8);
    EXPECT_EQ(output, joined());
}

TEST_F(KernweldTest, FontsLongerThanTheBufferAreCutOffThere) {
    first.resize(17000, 0xF1);
    second.resize(BUFFER + 1, 0xF2);
    third.resize(20000, 0xF3);
    write_fonts();
    const test::ChildRun result = run();
    EXPECT_EQ(result.out, echoes() + "out.PIF created as 256-character font.");
    EXPECT_EQ(result.status, 0);
    first.resize(BUFFER);
    second.resize(BUFFER);
    const Bytes output = test::read_bytes(at("out.PIF"));
    EXPECT_EQ(output.size(), HEADER + 64 * R17 + 2 * (BUFFER - HEADER));
    EXPECT_EQ(output, joined());
}

// Glyphs 64 to 95 of the third font never reach the output, so it may end after glyph 63.
TEST_F(KernweldTest, ThirdFontNeedsOnlyItsFirst64Glyphs) {
    const Bytes full = joined();
    third.resize(HEADER + 64 * R17);
    write_fonts();
    const test::ChildRun result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(test::read_bytes(at("out.PIF")), full);
}

// A name differing only in case is found as DOS would find it, for the fonts and for an
// earlier output, which is then the file replaced; messages keep the names as built.
TEST_F(KernweldTest, FilesDifferingOnlyInCaseAreUsed) {
    fs::rename(at("a.PIF"), at("a.pif"));
    fs::rename(at("b.PIF"), at("B.Pif"));
    test::write_file(at("OUT.pif"), Bytes(100, 0xEE));
    const test::ChildRun result = run();
    EXPECT_EQ(result.out, echoes() + "out.PIF created as 256-character font.");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(entries(folder.path()),
              (std::set<std::string>{"a.pif", "B.Pif", "c.PIF", "OUT.pif"}));
    EXPECT_EQ(test::read_bytes(at("OUT.pif")), joined());
}

TEST_F(KernweldTest, ArgumentWithItsExtensionGetsASecondOne) {
    fs::rename(at("a.PIF"), at("A.PIF"));
    const test::ChildRun result = run({"A.PIF", "b", "c", "out"});
    EXPECT_EQ(result.out, "Can not open A.PIF.PIF\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(fs::exists(at("out.PIF")));
}

// A name fits its 80-byte buffer with ".PIF" and the terminator up to 75 characters; a longer
// one is refused before any file is opened (the first font here does not even exist).
TEST_F(KernweldTest, NamesLongerThan75CharactersAreRefusedBeforeAnythingIsOpened) {
    const std::string longest(75, 'o');
    const test::ChildRun fits = run({"a", "b", "c", longest});
    EXPECT_EQ(fits.status, 0);
    EXPECT_EQ(test::read_bytes(at(longest + ".PIF")), joined());

    const std::string too_long(76, 'x');
    const test::ChildRun refused = run({"missing", "b", "c", too_long});
    EXPECT_EQ(refused.out, "Name too long: " + too_long + "\n");
    EXPECT_EQ(refused.status, 1);
}

enum class Input { font, missing, folder };

struct FailureCase {
    const char* label;
    // Applied to the three fonts before they are written.
    void (*change)(Bytes& first, Bytes& second, Bytes& third);
    std::array<Input, 3> inputs;
    int echoed; // how many fonts have their header printed before the message
    const char* message;
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.label;
}

void nothing(Bytes&, Bytes&, Bytes&) {}

const FailureCase FAILURES[] = {
    {"first missing",
     nothing,
     {Input::missing, Input::font, Input::font},
     0,
     "Can not open a.PIF\n"},
    {"second missing",
     nothing,
     {Input::font, Input::missing, Input::font},
     1,
     "Can not open b.PIF\n"},
    {"third missing",
     nothing,
     {Input::font, Input::font, Input::missing},
     2,
     "Can not open c.PIF\n"},
    {"second is a folder",
     nothing,
     {Input::font, Input::folder, Input::font},
     1,
     "Can not open b.PIF\n"},
    {"first not 96-char",
     [](Bytes& a, Bytes&, Bytes&) { a[6] = 0x45; },
     {},
     1,
     "Font 1 not 96-char\n"},
    {"second not 96-char",
     [](Bytes&, Bytes& b, Bytes&) { b[6] = 0xFE; },
     {},
     2,
     "Font 2 not 96-char\n"},
    {"third not 96-char",
     [](Bytes&, Bytes&, Bytes& c) { c[6] = 0; },
     {},
     3,
     "Font 3 not 96-char\n"},
    {"both layouts differ",
     [](Bytes&, Bytes& b, Bytes&) {
         b[4] = 2;
         b[5] = 8;
     },
     {},
     3,
     "\nBytes/row not all equal.\n"},
    {"third bytes per row differ",
     [](Bytes&, Bytes&, Bytes& c) { c[4] = 3; },
     {},
     3,
     "\nBytes/row not all equal.\n"},
    {"third rows differ",
     [](Bytes&, Bytes&, Bytes& c) { c[5] = 15; },
     {},
     3,
     "\nRows per character not all equal.\n"},
    {"first shorter than header",
     [](Bytes& a, Bytes&, Bytes&) { a.resize(20); },
     {},
     0,
     "Font 1 too short\n"},
    {"second empty", [](Bytes&, Bytes& b, Bytes&) { b.clear(); }, {}, 1, "Font 2 too short\n"},
    {"third shorter than header",
     [](Bytes&, Bytes&, Bytes& c) { c.resize(HEADER - 1); },
     {},
     2,
     "Font 3 too short\n"},
    {"third one byte short of 64 glyphs",
     [](Bytes&, Bytes&, Bytes& c) { c.resize(HEADER + 64 * R17 - 1); },
     {},
     3,
     "Font 3 too short\n"},
    // 255 x 255: 64 records of 65026 bytes are far more than any buffer holds.
    {"records larger than the buffer",
     [](Bytes& a, Bytes& b, Bytes& c) {
         for (Bytes* font : {&a, &b, &c}) {
             font->resize(BUFFER);
             (*font)[4] = 255;
             (*font)[5] = 255;
         }
     },
     {},
     3,
     "Font 3 too short\n"},
};

class KernweldFailureTest : public KernweldTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(KernweldFailureTest, ReportsInOrderAndCreatesNoOutput) {
    const FailureCase& failure = GetParam();
    failure.change(first, second, third);
    std::filesystem::remove(at("a.PIF"));
    std::filesystem::remove(at("b.PIF"));
    std::filesystem::remove(at("c.PIF"));
    const Bytes* fonts[] = {&first, &second, &third};
    const char* names[] = {"a.PIF", "b.PIF", "c.PIF"};
    std::string expected;
    for (size_t i = 0; i < 3; ++i) {
        if (failure.inputs[i] == Input::font) {
            test::write_file(at(names[i]), *fonts[i]);
        } else if (failure.inputs[i] == Input::folder) {
            fs::create_directory(at(names[i]));
        }
        if (static_cast<int>(i) < failure.echoed) {
            expected += echo(names[i], *fonts[i]);
        }
    }
    const std::set<std::string> before = entries(folder.path());

    const test::ChildRun result = run();
    EXPECT_EQ(result.out, expected + failure.message);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(entries(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Checks, KernweldFailureTest, testing::ValuesIn(FAILURES),
                         [](const testing::TestParamInfo<FailureCase>& row) {
                             std::string name = row.param.label;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

// A missing folder, a read-only file (the owner may not write it; the run is as root, who
// could) and a folder in the output's place cannot be created; a read-only font is kept.
TEST_F(KernweldTest, OutputThatCannotBeCreatedIsReportedAndLeftAlone) {
    const Bytes earlier(300, 0xEE);
    test::write_file(at("out.PIF"), earlier);
    fs::permissions(at("out.PIF"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(at("folder.PIF"));
    for (const char* output : {"out", "nowhere/out", "folder"}) {
        SCOPED_TRACE(output);
        const test::ChildRun result = run({"a", "b", "c", output});
        EXPECT_EQ(result.out, echoes() + "\nCan not create output file.\n");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(entries(folder.path()),
                  (std::set<std::string>{"a.PIF", "b.PIF", "c.PIF", "out.PIF", "folder.PIF"}));
    }
    EXPECT_EQ(test::read_bytes(at("out.PIF")), earlier);
    EXPECT_TRUE(fs::is_empty(at("folder.PIF")));
}

// The disk fills up part way through the font: the earlier output stays as it was and the
// unfinished new file is gone.
TEST_F(KernweldTest, FailedWriteLeavesTheEarlierOutputUntouched) {
    const Bytes earlier(300, 0xEE);
    test::write_file(at("out.PIF"), earlier);
    const test::ChildRun result = kernweld(folder.path(), {"a", "b", "c", "out"}, 1024);
    EXPECT_EQ(result.out, echoes() + "\nCan not write output file.\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(test::read_bytes(at("out.PIF")), earlier);
    EXPECT_EQ(entries(folder.path()),
              (std::set<std::string>{"a.PIF", "b.PIF", "c.PIF", "out.PIF"}));
}

// An output linked to a device is written through the link, and the link stays.
TEST_F(KernweldTest, FullDeviceThroughALinkGivesAWriteFailure) {
    fs::create_symlink("/dev/full", at("out.PIF"));
    const test::ChildRun result = run();
    EXPECT_EQ(result.out, echoes() + "\nCan not write output file.\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(fs::is_symlink(at("out.PIF")));
    EXPECT_EQ(fs::read_symlink(at("out.PIF")), "/dev/full");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(entries(folder.path()),
              (std::set<std::string>{"a.PIF", "b.PIF", "c.PIF", "out.PIF"}));
}

// A linked output font is replaced where the link points; the link itself stays a link.
TEST_F(KernweldTest, LinkedOutputKeepsItsLink) {
    fs::create_directory(at("fonts"));
    test::write_file(at("fonts/real.fnt"), Bytes(20000, 0xEE));
    fs::create_symlink("fonts/real.fnt", at("out.PIF"));
    const test::ChildRun result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(fs::is_symlink(at("out.PIF")));
    EXPECT_EQ(test::read_bytes(at("fonts/real.fnt")), joined());
    EXPECT_EQ(entries(at("fonts")), (std::set<std::string>{"real.fnt"}));
}

} // namespace
