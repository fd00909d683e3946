// Names at and past the limits of the buffers that hold them: the picture and sprite names of
// the sprite cutter (63 characters typed, an extension added within the 128-byte buffer), the
// converter's names (19 characters) and the font names of the joiner (75 characters, ".PIF"
// and the terminator in 80 bytes). A name
// at the limit works whole; a longer one is cut or refused, and no file is touched for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "converter/commands.h"
#include "converter/converter.h"
#include "hostile/hostile_support.h"
#include "samples/pif_samples.h"
#include "sprite_cutter/shell/file_name_entry.h"
#include "sprite_cutter/shell/picture_dialog.h"
#include "sprite_cutter/shell/save_dialog.h"
#include "support/dialog_support.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using sprite_cutter::MAX_NAME_CHARS;

struct TypedName {
    const char* label;
    std::string typed;
    std::string kept; // the name the dialog goes on with, extension included
};

// A failing case is named by its label.
void PrintTo(const TypedName& c, std::ostream* os) {
    *os << c.label;
}

// A name of count letters, so that each case shows where it was cut.
std::string letters(size_t count) {
    std::string name;
    for (size_t i = 0; i < count; ++i) {
        name += static_cast<char>('A' + i % 26);
    }
    return name;
}

const std::vector<TypedName> PICTURE_NAMES = {
    {"OneBelowTheLimit", letters(MAX_NAME_CHARS - 1), letters(MAX_NAME_CHARS - 1) + ".pcx"},
    {"AtTheLimit", letters(MAX_NAME_CHARS), letters(MAX_NAME_CHARS) + ".pcx"},
    {"OnePast", letters(MAX_NAME_CHARS + 1), letters(MAX_NAME_CHARS) + ".pcx"},
    {"FarPast", letters(300), letters(MAX_NAME_CHARS) + ".pcx"},
    {"AtTheLimitWithItsExtension", letters(MAX_NAME_CHARS - 4) + ".PCX",
     letters(MAX_NAME_CHARS - 4) + ".PCX"},
};

class PictureNameLimit : public ::testing::TestWithParam<TypedName> {};

// Each character past the limit rings the bell and is not taken; the file of the kept name is
// found and accepted.
TEST_P(PictureNameLimit, KeepsTheFirst63CharactersAndFindsThatFile) {
    const TypedName& c = GetParam();
    test::Shell<> shell;
    test::write_file(shell.dir / c.kept, hostile::position_picture());
    shell.type("\"" + c.typed + "\" Enter");
    EXPECT_EQ(sprite_cutter::choose_picture_file(shell.app), 1);
    EXPECT_EQ(std::string(shell.app.picture_name.data()), c.kept);
    const size_t refused = c.typed.size() - std::min<size_t>(c.typed.size(), MAX_NAME_CHARS);
    EXPECT_EQ(shell.tm.pc.bells(), refused);
}

INSTANTIATE_TEST_SUITE_P(Names, PictureNameLimit, ::testing::ValuesIn(PICTURE_NAMES),
                         test::CaseName());

const std::vector<TypedName> SPRITE_NAMES = {
    {"AtTheLimit", letters(MAX_NAME_CHARS), letters(MAX_NAME_CHARS) + ".spe"},
    {"FarPast", letters(200), letters(MAX_NAME_CHARS) + ".spe"},
};

class SpriteNameLimit : public ::testing::TestWithParam<TypedName> {};

// The longest sprite name, with its extension, is written and backed up whole, and offered
// whole again at the next save, within the field (columns 12 to 78).
TEST_P(SpriteNameLimit, SavesAndBacksUpUnderTheWholeKeptName) {
    const TypedName& c = GetParam();
    test::Shell<> shell;
    shell.capture_pattern();
    const std::string backup = letters(MAX_NAME_CHARS) + ".bak";
    test::write_file(shell.dir / c.kept, std::string("the old sprite"));
    shell.type("\"" + c.typed + "\" Enter Space Enter Space");
    EXPECT_EQ(sprite_cutter::save_sprite(shell.app), 0);
    EXPECT_EQ(sprite_cutter::save_sprite(shell.app), 0) << "the name offered is taken with Enter";
    EXPECT_EQ(test::read_file(shell.dir / c.kept), shell.sprite(2048));
    EXPECT_EQ(test::read_file(shell.dir / backup), shell.sprite(2048)) << "the first save";
    EXPECT_EQ(hostile::folder_contents(shell.dir.path()).size(), 2u);

    bool offered = false; // the second save's prompt shows the whole name in the field
    for (const auto& shot : shell.keys.shots) {
        offered = offered || (shot.text(12, 2, 10) == "Filename: " &&
                              shot.text(12, 12, static_cast<int>(c.kept.size())) == c.kept);
    }
    EXPECT_TRUE(offered);
}

INSTANTIATE_TEST_SUITE_P(Names, SpriteNameLimit, ::testing::ValuesIn(SPRITE_NAMES),
                         test::CaseName());

constexpr size_t LONGEST_FONT_NAME = 80 - 4 - 1; // ".PIF" and the terminator in 80 bytes

// Every one of the four names at the limit: the fonts are read and the joined font written.
TEST(FontNameLimit, NamesOf75CharactersAreJoined) {
    test::TempDir dir;
    std::vector<std::string> names;
    for (char first : {'F', 'S', 'T', 'O'}) {
        names.push_back(first + letters(LONGEST_FONT_NAME - 1));
    }
    for (size_t i = 0; i < 3; ++i) {
        test::write_file(dir / (names[i] + ".PIF"), samples::filled_pif_font(0x5A));
    }
    const auto run = test::run_executable(KERNWELD_EXE, names, dir.path());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(fs::file_size(dir / (names[3] + ".PIF")), 32u + 256 * 17);
}

class FontNamePastTheLimit : public ::testing::TestWithParam<size_t> {};

// One name too long, wherever it stands, stops the joiner before it reads or writes anything:
// the folder is as it was, and an output of the right names is not made.
TEST_P(FontNamePastTheLimit, IsRefusedBeforeAnyFileIsTouched) {
    test::TempDir dir;
    std::vector<std::string> names{"FIRST", "SECOND", "THIRD", "OUT"};
    for (size_t i = 0; i < 3; ++i) {
        test::write_file(dir / (names[i] + ".PIF"), samples::filled_pif_font(0x5A));
    }
    for (const size_t length : {LONGEST_FONT_NAME + 1, size_t{4000}}) {
        std::vector<std::string> args = names;
        args[GetParam()] = letters(length);
        const auto before = hostile::folder_contents(dir.path());
        const auto run = test::run_executable(KERNWELD_EXE, args, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "Name too long: " + args[GetParam()] + "\n");
        EXPECT_EQ(hostile::folder_contents(dir.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(EachName, FontNamePastTheLimit, ::testing::Values(0, 1, 2, 3));

} // namespace

namespace {

// The converter's names hold 19 characters: the input name is kept to its first 19 as typed,
// the output name to the first 15 before its "." with ".pcx" after them.
struct ConverterNames {
    ConverterNames() { tm.pc.set_key_source(&tm.keys); }
    // Types the command key, then the answer and Enter.
    void answer(char command, const std::string& text) {
        tm.type_text(std::string(1, command) + text);
        tm.type({0x1C0D});
    }
    void run() {
        tm.type_text("q");
        converter::run_command_loop(*app);
    }
    std::string input_name() const { return app->input_name.data(); }
    std::string output_name() const { return app->output_name.data(); }

    test::TempDir dir;
    test::CurrentFolder here{dir.path()};
    test::TestMachine tm;
    std::unique_ptr<converter::Converter> app = std::make_unique<converter::Converter>(tm.pc);
};

const std::vector<TypedName> CONVERTER_INPUT_NAMES = {
    {"OneBelowTheLimit", letters(converter::NAME_MAX_CHARS - 1),
     letters(converter::NAME_MAX_CHARS - 1)},
    {"AtTheLimit", letters(converter::NAME_MAX_CHARS), letters(converter::NAME_MAX_CHARS)},
    {"OnePast", letters(converter::NAME_MAX_CHARS + 1), letters(converter::NAME_MAX_CHARS)},
    {"FarPast", letters(120), letters(converter::NAME_MAX_CHARS)},
};

class ConverterInputNameLimit : public ::testing::TestWithParam<TypedName> {};

TEST_P(ConverterInputNameLimit, KeepsThe19CharactersThatFit) {
    ConverterNames names;
    names.answer('i', GetParam().typed);
    names.run();
    EXPECT_EQ(names.input_name(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Names, ConverterInputNameLimit, ::testing::ValuesIn(CONVERTER_INPUT_NAMES),
                         test::CaseName());

const std::vector<TypedName> CONVERTER_OUTPUT_NAMES = {
    {"StemAtTheLimit", letters(15), letters(15) + ".pcx"},
    {"StemOnePast", letters(16), letters(15) + ".pcx"},
    {"StemFarPastWithAnExtension", letters(120) + ".XYZ", letters(15) + ".pcx"},
    {"ExtensionOnly", ".ABCDEFGHIJKLMNOPQRSTUVWXYZ", ".pcx"},
};

class ConverterOutputNameLimit : public ::testing::TestWithParam<TypedName> {};

TEST_P(ConverterOutputNameLimit, KeepsAStemOf15AndItsExtension) {
    ConverterNames names;
    names.answer('o', GetParam().typed);
    names.run();
    EXPECT_EQ(names.output_name(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Names, ConverterOutputNameLimit,
                         ::testing::ValuesIn(CONVERTER_OUTPUT_NAMES), test::CaseName());

// Both names at their limits do their work whole: the input file of 19 characters is read, and
// the picture written under the output name of 19.
TEST(ConverterNameLimit, NamesAtTheLimitReadAndWriteTheirFiles) {
    ConverterNames names;
    const std::string input = letters(converter::NAME_MAX_CHARS);
    const std::vector<uint8_t> dump(7 + 16384, 0xFF); // all colour 3, white by default
    test::write_file(names.dir / input, dump);
    names.answer('i', input + "MORE");
    names.answer('o', letters(40));
    names.tm.type_text("f");
    names.run();
    EXPECT_EQ(names.app->message_length, 0u) << "no failure reported";
    const fs::path written = names.dir / (letters(15) + ".pcx");
    ASSERT_TRUE(fs::exists(written));
    const std::string picture = test::read_file(written);
    ASSERT_EQ(picture.size(), 128u + 200 * 12) << "a mode-13 picture of one colour";
    EXPECT_EQ(static_cast<uint8_t>(picture[129]), 0xFF) << "white, from the input file";
}

} // namespace
