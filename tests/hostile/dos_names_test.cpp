// One table of typed names for all three programs: whichever program is given a name, it
// finds the same file (either separator, any letter case in every part, the least name in
// byte order where several differ only in case).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "converter/answers.h"
#include "converter/conversion.h"
#include "converter/converter.h"
#include "pc/dos_files.h"
#include "pc/render.h"
#include "support/dos_name_cases.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

class DosNames : public testing::Test {
protected:
    void SetUp() override { test::make_dos_name_tree(dir_.path()); }
    fs::path work() const { return dir_ / "work"; }
    test::TempDir dir_;
};

// The sprite cutter reads its pictures and palettes through the DOS handles.
TEST_F(DosNames, TheSpriteCutterReadsTheFileOfTheTable) {
    const test::CurrentFolder inside(work());
    for (const auto& row : test::DOS_NAME_CASES) {
        pc::dos::Files files;
        const auto handle = files.open(test::typed_name(row));
        ASSERT_TRUE(handle) << row.typed;
        std::vector<uint8_t> bytes(4000);
        const auto got = files.read(handle.value(), bytes);
        ASSERT_TRUE(got);
        bytes.resize(got.value());
        const std::string expected = test::dos_name_tree_file(row.file);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected) << row.typed;
    }
}

// The converter's picture from `input`, as the screen shows it.
std::vector<uint8_t> converted(const std::string& input) {
    test::TestMachine tm;
    auto app = std::make_unique<converter::Converter>(tm.pc);
    converter::set_name(app->input_name, input);
    EXPECT_TRUE(converter::convert_picture(*app)) << input;
    return pc::render_frame(tm.pc).pixels;
}

TEST_F(DosNames, TheConverterReadsTheFileOfTheTable) {
    const test::CurrentFolder inside(work());
    for (const auto& row : test::DOS_NAME_CASES) {
        EXPECT_EQ(converted(test::typed_name(row)), converted(row.resolved)) << row.typed;
    }
}

// The font joiner appends ".PIF" itself; the joined font's characters 32 to 127 are the first
// font's glyphs, which tell the file it read.
TEST_F(DosNames, TheFontJoinerReadsTheFileOfTheTable) {
    for (const auto& row : test::DOS_NAME_CASES) {
        const auto run = test::run_executable(
            KERNWELD_EXE, {row.typed, "../pics/ship", "../pics/ship", "OUT"}, work());
        ASSERT_EQ(run.status, 0) << row.typed << "\n" << run.out;
        const std::string joined = test::read_file(work() / "OUT.PIF");
        const std::string first = test::dos_name_tree_file(row.file);
        ASSERT_EQ(joined.size(), 32u + 256 * 17);
        EXPECT_EQ(joined.substr(32 + 32 * 17, 96 * 17), first.substr(32)) << row.typed;
    }
}

} // namespace
