// The words in which artport names the display modes, made from the house's table of modes:
// each message that lists or describes modes, whole and byte for byte.
#include <gtest/gtest.h>

#include "artport/views/file_pictures.h"
#include "tests/artport/artport_support.h"

namespace {

using artport_test::artport_here;

// One command line that must be refused, with the whole text expected on stderr. The exit status
// is no field, because each row is held to status 2.
struct Refusal {
    std::vector<std::string> args;
    std::string err;
};

class ModeMessages : public testing::Test {
protected:
    // Google Test builds a new fixture for each test, so the inputs are written afresh into a
    // folder of their own and no test sees another's output.
    void SetUp() override {
        artport_test::write_png(dir_ / "P.png", artport_test::sample_picture(13));
        test::write_file(dir_ / "S.spe", std::vector<uint8_t>(2048, 0x0F));
        test::write_file(dir_ / "S.sph", std::vector<uint8_t>(512, 0xF0));
        test::write_file(dir_ / "S.spm", std::vector<uint8_t>(1024, 7));
        test::write_file(dir_ / "S.CGA", std::vector<uint8_t>(16384, 0x1B));
    }

    test::TempDir dir_;
};

TEST_F(ModeMessages, RefusalsListTheModesThatWould) {
    // The first three rows fail on the general list of modes and end with the help hint; the last
    // four fail on the input's own kind and name the file. Mode 17 is on the general list, yet
    // S.spe refuses it.
    const Refusal refusals[] = {
        {{"pcx", "P.png", "O.pcx"},
         "artport: the pcx command needs --mode 13, 14, 16, 17 or 19\nTry 'artport --help'.\n"},
        {{"pcx", "P.png", "O.pcx", "--mode", "18"},
         "artport: --mode 18 is not 13, 14, 16, 17 or 19\nTry 'artport --help'.\n"},
        {{"png", "S.spe", "O.png", "--mode", "3"},
         "artport: --mode 3 is not 13, 14, 16, 17 or 19\nTry 'artport --help'.\n"},
        {{"png", "S.CGA", "O.png", "--mode", "19"},
         "artport: S.CGA: the converter shows CGA pictures in mode 13, 14 or 16\n"},
        {{"png", "S.spe", "O.png", "--mode", "17"},
         "artport: S.spe: a .spe sprite is not shown in mode 17\n"},
        {{"png", "S.sph", "O.png", "--mode", "14"},
         "artport: S.sph: a .sph sprite is not shown in mode 14\n"},
        {{"png", "S.spm", "O.png", "--mode", "17"},
         "artport: S.spm: a .spm sprite is not shown in mode 17\n"},
    };
    for (const Refusal& refusal : refusals) {
        const auto run = artport_here(dir_.path(), refusal.args);
        EXPECT_EQ(run.status, 2) << refusal.err;
        EXPECT_EQ(run.err, refusal.err);
    }
    // The png rows share one output name, so a single look after the loop shows that none of them
    // left a file.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "O.png"));
}

// Modes the reader is asked for past the command line's check.
TEST_F(ModeMessages, TheReaderRefusesAModeThatIsNone) {
    test::write_file(dir_ / "P.pcx", std::vector<uint8_t>(128, 0));
    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"P.pcx", "--mode must be 13, 14, 16, 17 or 19"},
        {"S.spe", "a .spe sprite is not shown in mode 15"},
        {"S.CGA", "the converter shows CGA pictures in mode 13, 14 or 16"},
    };
    for (const auto& c : cases) {
        const std::string name = (dir_ / c.name).string();
        // 15 lies between the known modes but is on none of the lists. The message starts with the
        // path as passed in, and has neither the "artport: " prefix nor the final newline seen on
        // the command's stderr.
        const auto picture = artport::picture_of_file(name, {15, {}});
        ASSERT_FALSE(picture.ok()) << c.name;
        EXPECT_EQ(picture.error().status, 2);
        EXPECT_EQ(picture.error().message, name + ": " + c.reason);
    }
}

TEST_F(ModeMessages, EachSpriteFileNamesTheModesThatCaptureIt) {
    const struct {
        const char* name;
        const char* line;
    } sprites[] = {
        {"S.spe", "captured in mode 13, 14 or 16"},
        {"S.sph", "captured in mode 17 (640 x 480, 2 colours)"},
        {"S.spm", "captured in mode 19 (320 x 200, 256 colours)"},
    };
    for (const auto& sprite : sprites) {
        const auto run = artport_here(dir_.path(), {"info", sprite.name});
        EXPECT_EQ(run.status, 0) << run.err;
        // The line is searched for among whatever else info prints. The two spaces and the newline
        // pin both its ends, so a longer list of modes would not match.
        EXPECT_NE(run.out.find(std::string("  ") + sprite.line + "\n"), std::string::npos)
            << run.out;
    }
}

} // namespace
