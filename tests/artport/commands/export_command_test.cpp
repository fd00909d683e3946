// artport export end to end: every kind of file in each language, compiled with the real
// compiler and assemblers, gives exactly the bytes of bin, which are the layout worked out here
// from the file itself; and the command lines that make no sense, the files that are unfit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>

#include "artport/views/sprite_layouts.h"
#include "samples/palette_256.h"
#include "support/test_helpers.h"
#include "tests/artport/artport_support.h"

namespace {

using artport_test::artport_here;
using Bytes = std::vector<uint8_t>;
using test::operator<<;

// An outside tool: its name, the word that makes it say what it is, what the real one says,
// and the Debian package that has it.
struct Tool {
    const char* name;
    const char* version_word;
    const char* says;
    const char* package;
};

const Tool GCC{"gcc", "--version", "Free Software Foundation", "gcc"};
const Tool NASM{"nasm", "-v", "NASM version", "nasm"};
const Tool AS{"as", "--version", "GNU assembler", "binutils"};
const Tool OBJCOPY{"objcopy", "--version", "GNU objcopy", "binutils"};

// The full path of the real tool on PATH, or nothing.
std::optional<std::string> find(const Tool& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const auto candidate = std::filesystem::path(folder) / tool.name;
        if (folder.empty() || !std::filesystem::is_regular_file(candidate)) {
            continue;
        }
        const test::TempDir dir;
        const auto run = test::run_executable(candidate.string(), {tool.version_word}, dir.path());
        if (run.status == 0 && (run.out + run.err).find(tool.says) != std::string::npos) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

// Runs the tool in the folder; fails the test with its messages when it fails.
test::RunResult run_tool(const Tool& tool, const test::TempDir& dir,
                         const std::vector<std::string>& args) {
    const auto found = find(tool);
    EXPECT_TRUE(found.has_value());
    auto run = test::run_executable(found.value_or(tool.name), args, dir.path());
    EXPECT_EQ(run.status, 0) << tool.name << ": " << run.err << run.out;
    return run;
}

// The bytes a text compiles to. C: a program that includes the header twice (its guard) and
// writes the arrays out; nasm: the include assembled as a flat file; gas: assembled, and its
// code section as a flat file.
Bytes compiled(const test::TempDir& dir, const std::string& language, const std::string& text,
               const std::vector<std::string>& arrays) {
    if (language == "c") {
        std::string program = "#include <stdio.h>\n#include \"out.h\"\n#include \"out.h\"\n"
                              "int main(void) {\n";
        for (const auto& array : arrays) {
            program += "    fwrite(" + array + ", 1, sizeof " + array + ", stdout);\n";
        }
        test::write_file(dir / "out.h", text);
        test::write_file(dir / "main.c", program + "    return 0;\n}\n");
        run_tool(GCC, dir,
                 {"-std=c89", "-pedantic", "-Wall", "-Wextra", "-Werror", "main.c", "-o", "dump"});
        const auto dump = test::run_executable((dir / "dump").string(), {}, dir.path());
        return Bytes(dump.out.begin(), dump.out.end());
    }
    if (language == "nasm") {
        test::write_file(dir / "out.inc", text);
        run_tool(NASM, dir, {"-f", "bin", "out.inc", "-o", "out.flat"});
    } else {
        // .S goes through the C preprocessor first, as a gas include in a C project does.
        test::write_file(dir / "out.S", text);
        run_tool(GCC, dir, {"-c", "out.S", "-o", "out.o"});
        run_tool(OBJCOPY, dir, {"-O", "binary", "--only-section=.text", "out.o", "out.flat"});
    }
    return test::read_bytes(dir / "out.flat");
}

// The fixtures: a square of each mode's sample picture as its sprite file, the 256-colour
// sample's palette file, a font of 8 x 8 cells whose glyphs differ, with half a record after.
Bytes sprite_of_mode(int mode, const char* extension) {
    const artport::IndexedPicture picture = artport_test::sample_picture(mode);
    const artport::SpriteLayout layout = *artport::sprite_layout_for(extension);
    const auto square = artport_test::square(picture.pixels, picture.width, picture.width / 3,
                                             picture.height / 3, layout.side);
    return artport::pack_sprite(layout, square);
}

constexpr std::size_t FONT_RECORD = 1 + 8;

Bytes font_file() {
    Bytes font(32, 0);
    font[2] = font[3] = 8;
    font[4] = 1;
    font[5] = 8;
    font[6] = 0xFF;
    for (int glyph = 0; glyph < 96; ++glyph) {
        font.push_back(8);
        for (int row = 0; row < 8; ++row) {
            font.push_back(static_cast<uint8_t>(glyph * 7 + row * 31));
        }
    }
    font.insert(font.end(), {8, 1, 2, 3});
    return font;
}

// The layouts worked out from a .spe file's planes, apart from the code that writes them.
Bytes spe_rows(const Bytes& file) {
    Bytes out;
    for (int row = 0; row < 64; ++row) {
        for (int plane = 0; plane < 4; ++plane) {
            const auto at = file.begin() + plane * 512 + row * 8;
            out.insert(out.end(), at, at + 8);
        }
    }
    return out;
}

int spe_colour(const Bytes& file, int pixel) {
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
        colour |= (file[plane * 512 + pixel / 8] >> (7 - pixel % 8) & 1) << plane;
    }
    return colour;
}

Bytes spe_chunky(const Bytes& file) {
    Bytes out;
    for (int pixel = 0; pixel < 64 * 64; ++pixel) {
        out.push_back(static_cast<uint8_t>(spe_colour(file, pixel)));
    }
    return out;
}

// Each mask bit set where the pixel is colour 0, 8 bytes a row.
Bytes spe_mask(const Bytes& file) {
    Bytes out(512, 0);
    for (int pixel = 0; pixel < 64 * 64; ++pixel) {
        out[pixel / 8] |= static_cast<uint8_t>((spe_colour(file, pixel) == 0) << (7 - pixel % 8));
    }
    return out;
}

Bytes same(const Bytes& file) {
    return file;
}

Bytes plus(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ExportCase {
    const char* label;
    const char* file;
    std::function<Bytes()> fixture;
    std::vector<std::string> options;
    std::vector<std::string> arrays;
    std::function<Bytes(const Bytes&)> expected;
};

const ExportCase CASES[] = {
    {"spe_of_mode_13",
     "SHIP13.spe",
     [] { return sprite_of_mode(13, ".spe"); },
     {},
     {"ship13"},
     same},
    {"spe_of_mode_14",
     "SHIP14.spe",
     [] { return sprite_of_mode(14, ".spe"); },
     {"--far"},
     {"ship14"},
     same},
    {"spe_of_mode_16_in_rows",
     "SHIP16.spe",
     [] { return sprite_of_mode(16, ".spe"); },
     {"--layout", "rows"},
     {"ship16"},
     spe_rows},
    {"spe_chunky",
     "SHIP16.spe",
     [] { return sprite_of_mode(16, ".spe"); },
     {"--layout", "chunky", "--name", "hull"},
     {"hull"},
     spe_chunky},
    {"spe_with_mask",
     "SHIP16.spe",
     [] { return sprite_of_mode(16, ".spe"); },
     {"--mask"},
     {"ship16", "ship16_mask"},
     [](const Bytes& f) { return plus(f, spe_mask(f)); }},
    {"sph", "TWO.sph", [] { return sprite_of_mode(17, ".sph"); }, {}, {"two"}, same},
    {"spm", "256.spm", [] { return sprite_of_mode(19, ".spm"); }, {}, {"_256"}, same},
    {"p13",
     "SPACE.p13",
     [] {
         const auto dac = samples::palette_256();
         return Bytes(dac.begin(), dac.end());
     },
     {},
     {"space"},
     same},
    {"pif",
     "THIN.PIF",
     font_file,
     {},
     {"thin"},
     [](const Bytes& f) { return Bytes(f.begin() + 32, f.begin() + 32 + 96 * FONT_RECORD); }},
};

class ArtportExport : public testing::TestWithParam<ExportCase> {};

TEST_P(ArtportExport, EveryTextCompilesToTheBytesOfBinWhichAreTheLayout) {
    const ExportCase& c = GetParam();
    for (const Tool& tool : {GCC, NASM, AS, OBJCOPY}) {
        if (!find(tool)) {
            GTEST_SKIP() << tool.name << " is not installed (Debian package " << tool.package
                         << ")";
        }
    }
    test::TempDir dir;
    const Bytes file = c.fixture();
    test::write_file(dir / c.file, file);
    auto run = [&](const std::string& out, const std::string& language) {
        std::vector<std::string> args{"export", c.file, out, "--lang", language};
        for (const std::string& option : c.options) {
            if (option != "--far" || language == "c") { // --far is C's alone
                args.push_back(option);
            }
        }
        const auto outcome = artport_here(dir.path(), args);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return test::read_file(dir / out);
    };
    const std::string bin = run("OUT.BIN", "bin");
    const Bytes bin_bytes(bin.begin(), bin.end());
    EXPECT_TRUE(bin_bytes == c.expected(file)) << "bin is not the layout worked out from the file";
    for (const std::string language : {"c", "nasm", "gas"}) {
        const std::string text = run("OUT.TXT", language);
        EXPECT_TRUE(compiled(dir, language, text, c.arrays) == bin_bytes) << language;
    }
}

INSTANTIATE_TEST_SUITE_P(, ArtportExport, testing::ValuesIn(CASES),
                         [](const auto& row) { return std::string(row.param.label); });

struct RefusalCase {
    const char* label;
    std::vector<std::string> args;
    int status;
    std::string message; // the start of what artport says
};

// A.spe is a whole sprite, A.spm too, A.p13 a palette file, A.PIF a font; SHORT.spe a sprite
// file cut short. Nothing is written on a refusal.
const RefusalCase REFUSALS[] = {
    {"no_output", {"A.spe"}, 2, "export needs a file and the file to write"},
    {"unknown_extension", {"A.spe", "A.txt"}, 2, "the output A.txt must end in .h, .c, "},
    {"unknown_language", {"A.spe", "A.h", "--lang", "pascal"}, 2, "--lang pascal is not c, "},
    {"bad_name", {"A.spe", "A.h", "--name", "two words"}, 2, "--name two words is not an "},
    {"no_name_from_file", {".spe", "A.h"}, 2, "the file .spe gives no identifier"},
    {"picture", {"A.pcx", "A.h"}, 2, "export takes a sprite file (.spe, .sph, .spm)"},
    {"unknown_layout", {"A.spe", "A.h", "--layout", "tiles"}, 2, "--layout tiles is not "},
    {"spm_in_planes", {"A.spm", "A.h", "--layout", "planes"}, 2, "a .spm sprite is a byte"},
    {"shifts_chunky", {"A.spe", "A.h", "--layout", "chunky", "--shifts"}, 2, "--shifts is for"},
    {"mask_of_palette", {"A.p13", "A.h", "--mask"}, 2, "--mask is for sprite files only"},
    {"shifts_of_font", {"A.PIF", "A.h", "--shifts"}, 2, "--shifts is for sprite files only"},
    {"far_in_nasm", {"A.spe", "A.inc", "--far"}, 2, "--far is for C only"},
    {"missing", {"NONE.spe", "A.h"}, 1, "NONE.spe: "},
    {"short_sprite", {"SHORT.spe", "A.h"}, 1, "SHORT.spe: a .spe sprite is 2048 bytes, this "},
    {"short_palette", {"SHORT.p13", "A.h"}, 1, "SHORT.p13: not a palette file of 768 bytes"},
    {"font_of_no_glyph", {"HEAD.PIF", "A.h"}, 1, "HEAD.PIF: holds no whole glyph record"},
    {"output_in_no_folder", {"A.spe", "NOWHERE/A.h"}, 1, "cannot write NOWHERE/A.h: "},
};

class ArtportExportRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(ArtportExportRefuses, WithAMessageAndTheStatus) {
    const RefusalCase& c = GetParam();
    test::TempDir dir;
    const Bytes font = font_file();
    test::write_file(dir / "A.spe", Bytes(2048, 1));
    test::write_file(dir / "A.spm", Bytes(1024, 1));
    test::write_file(dir / "A.p13", Bytes(768, 1));
    test::write_file(dir / "A.PIF", font);
    test::write_file(dir / "SHORT.spe", Bytes(2047, 1));
    test::write_file(dir / "SHORT.p13", Bytes(767, 1));
    test::write_file(dir / "HEAD.PIF", Bytes(font.begin(), font.begin() + 40));
    std::vector<std::string> args{"export"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto outcome = artport_here(dir.path(), args);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err.rfind("artport: " + c.message, 0), 0u) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "A.h"));
    EXPECT_FALSE(std::filesystem::exists(dir / "A.inc"));
}

INSTANTIATE_TEST_SUITE_P(, ArtportExportRefuses, testing::ValuesIn(REFUSALS),
                         [](const auto& row) { return std::string(row.param.label); });

// The default name: the file's own, lower case, the characters no identifier holds made "_",
// a leading digit behind "_"; a DOS name's folders are not part of it.
TEST(ArtportExportNames, AreTheFilesOwn) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "ART");
    test::write_file(dir / "ART" / "2-SHIPS.spe", Bytes(2048, 0));
    const auto outcome = artport_here(dir.path(), {"export", "ART\\2-SHIPS.SPE", "OUT.INC"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string text = test::read_file(dir / "OUT.INC");
    EXPECT_NE(text.find("\n_2_ships:\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n_2_SHIPS_SIZE equ 2048\n"), std::string::npos);
}

} // namespace
