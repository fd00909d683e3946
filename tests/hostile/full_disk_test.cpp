// Writers meeting a full disk: the write fails with a message, and the file that was there
// before survives in its place (the sprite, the converter's picture and the joined font). A disk
// that fills up is a limit on the size of written files; the full device is reached through a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "converter/answers.h"
#include "converter/commands.h"
#include "converter/converter.h"
#include "hostile/hostile_support.h"
#include "samples/pif_samples.h"
#include "sprite_cutter/shell/save_dialog.h"
#include "support/dialog_support.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;
const std::string OLD_SPRITE = "the sprite saved before";

// The save dialog in display mode `mode` with a captured sprite, in an empty current folder.
struct SaveDialog : test::Shell<> {
    explicit SaveDialog(int16_t mode) {
        app.screen_mode = mode;
        capture_pattern();
    }
    int16_t save_as(const std::string& name) {
        type("\"" + name + "\" Enter Space");
        return sprite_cutter::save_sprite(app);
    }
};

struct FullDiskCase {
    const char* label;
    int16_t mode;
    const char* file;
    size_t sprite_bytes;
};

// A failing case is named by its label.
void PrintTo(const FullDiskCase& c, std::ostream* os) {
    *os << c.label;
}

class SpriteOnAFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

// The disk takes fewer bytes than the sprite has: the error is reported, nothing of the new
// file is left, and the earlier sprite has its name again, so the files are as they were.
TEST_P(SpriteOnAFullDisk, ReportsTheErrorAndPutsTheOldSpriteBack) {
    const FullDiskCase& c = GetParam();
    SaveDialog dialog(c.mode);
    test::write_file(dialog.dir / c.file, OLD_SPRITE);
    const auto before = hostile::folder_contents(dialog.dir.path());
    int16_t result = 0;
    {
        hostile::FileSizeLimit full_disk(c.sprite_bytes / 2);
        result = dialog.save_as("SHIP");
    }
    EXPECT_EQ(result, -1);
    const std::string message = std::string("Error writing file ") + c.file + " : File too large";
    test::expect_lines(dialog.last_shot(),
                       {{12, message, {c.file}}, {13, "Press any key to continue. "}});
    EXPECT_EQ(hostile::folder_contents(dialog.dir.path()), before);
}

// Saving again after the disk has room starts from the old sprite: it becomes the backup, as
// on the first save, instead of being deleted as a stale backup.
TEST_P(SpriteOnAFullDisk, ASaveAgainAfterTheFailureKeepsTheOldSpriteAsBackup) {
    const FullDiskCase& c = GetParam();
    SaveDialog dialog(c.mode);
    test::write_file(dialog.dir / c.file, OLD_SPRITE);
    for (int attempt = 0; attempt < 2; ++attempt) {
        hostile::FileSizeLimit full_disk(c.sprite_bytes / 2);
        EXPECT_EQ(dialog.save_as("SHIP"), -1) << "attempt " << attempt;
    }
    EXPECT_EQ(dialog.save_as("SHIP"), 0);
    EXPECT_EQ(test::read_file(dialog.dir / "SHIP.bak"), OLD_SPRITE);
    EXPECT_EQ(test::read_file(dialog.dir / c.file), dialog.sprite(c.sprite_bytes));
    EXPECT_EQ(hostile::folder_contents(dialog.dir.path()).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Modes, SpriteOnAFullDisk,
                         ::testing::Values(FullDiskCase{"Mode14", 14, "SHIP.spe", 2048},
                                           FullDiskCase{"Mode17", 17, "SHIP.sph", 512},
                                           FullDiskCase{"Mode19", 19, "SHIP.spm", 1024}),
                         test::CaseName());

// A sprite file that is a link to the full device is turned into the backup like any file:
// the link survives as SHIP.bak, and the sprite goes to a new file of its own.
TEST(SpriteOnAFullDevice, TheLinkBecomesTheBackupAndTheSpriteANewFile) {
    SaveDialog dialog(14);
    fs::create_symlink("/dev/full", dialog.dir / "SHIP.spe");
    EXPECT_EQ(dialog.save_as("SHIP"), 0);
    test::expect_lines(dialog.last_shot(), {{12, "Sprite saved to file SHIP.spe.", {"SHIP.spe"}}});
    EXPECT_EQ(fs::read_symlink(dialog.dir / "SHIP.bak"), "/dev/full");
    EXPECT_FALSE(fs::is_symlink(dialog.dir / "SHIP.spe"));
    EXPECT_EQ(test::read_file(dialog.dir / "SHIP.spe"), dialog.sprite(2048));
}

struct Fonts {
    Fonts() {
        test::write_file(dir / "FIRST.PIF", samples::filled_pif_font(0x11));
        test::write_file(dir / "SECOND.PIF", samples::filled_pif_font(0x22));
        test::write_file(dir / "THIRD.PIF", samples::filled_pif_font(0x33));
    }
    hostile::ChildRun join(std::optional<rlim_t> file_size_limit = {}) const {
        return hostile::run_child(
            KERNWELD_EXE, {"FIRST", "SECOND", "THIRD", "OUT"},
            {.cwd = dir.path(), .file_size_limit = file_size_limit, .unprivileged = false});
    }
    test::TempDir dir;
};

TEST(JoinedFontOnAFullDisk, FailsAndLeavesTheEarlierFontInPlace) {
    Fonts fonts;
    test::write_file(fonts.dir / "OUT.PIF", std::string("the font joined before"));
    const auto before = hostile::folder_contents(fonts.dir.path());
    const auto run = fonts.join(1000); // the joined font has 32 + 256 * 17 bytes
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.out.ends_with("\nCan not write output file.\n")) << run.out;
    EXPECT_EQ(hostile::folder_contents(fonts.dir.path()), before) << "no half-written file left";
}

TEST(JoinedFontOnAFullDevice, FailsAndLeavesTheLinkAlone) {
    Fonts fonts;
    fs::create_symlink("/dev/full", fonts.dir / "OUT.PIF");
    const auto before = hostile::folder_contents(fonts.dir.path());
    const auto run = fonts.join();
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.out.ends_with("\nCan not write output file.\n")) << run.out;
    EXPECT_EQ(hostile::folder_contents(fonts.dir.path()), before);
}

// The same fonts with room enough: the test's own check that the join above failed only for
// want of room.
TEST(JoinedFontOnAFullDisk, JoinsWhenTheDiskHasRoom) {
    Fonts fonts;
    const auto run = fonts.join(32 + 256 * 17);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(fs::file_size(fonts.dir / "OUT.PIF"), 32u + 256 * 17);
}

} // namespace

namespace {

// The converter with a CGA screen dump of stripes as its input and OUT.pcx as its output, in
// an empty current folder.
struct ConverterSession {
    ConverterSession() {
        std::vector<uint8_t> dump(7 + 16384);
        for (size_t i = 7; i < dump.size(); ++i) {
            dump[i] = static_cast<uint8_t>(i * 37 + i / 80);
        }
        test::write_file(dir / "IN.CGA", dump);
        converter::set_name(app->input_name, "IN.CGA");
        converter::set_name(app->output_name, "OUT.pcx");
    }
    // The "f" command, then "q".
    void write_file() {
        tm.type_text("fq");
        converter::run_command_loop(*app);
    }
    bool reported(std::string_view message) const { return app->message_length == message.size(); }

    test::TempDir dir;
    test::CurrentFolder here{dir.path()};
    test::TestMachine tm;
    std::unique_ptr<converter::Converter> app = std::make_unique<converter::Converter>(tm.pc);
};

TEST(PcxFileOnAFullDisk, ReportsTheFailureAndKeepsTheEarlierPicture) {
    ConverterSession session;
    test::write_file(session.dir / "OUT.pcx", std::string("the picture written before"));
    const auto before = hostile::folder_contents(session.dir.path());
    {
        hostile::FileSizeLimit full_disk(1000); // a mode-13 picture has 200 lines of code
        session.write_file();
    }
    EXPECT_TRUE(session.reported(converter::MESSAGE_WRITE_FAILED));
    EXPECT_EQ(hostile::folder_contents(session.dir.path()), before);
}

// The same with room enough: the test's own check that the write above failed only for want of
// room, and that the earlier picture, reached through a link, is replaced whole.
TEST(PcxFileOnAFullDisk, ReplacesTheEarlierPictureWhenTheDiskHasRoom) {
    ConverterSession session;
    fs::create_directory(session.dir / "pictures");
    test::write_file(session.dir / "pictures" / "OLD.pcx", std::string("the picture before"));
    fs::create_symlink("pictures/OLD.pcx", session.dir / "OUT.pcx");
    session.write_file();
    EXPECT_TRUE(session.reported(""));
    EXPECT_TRUE(fs::is_symlink(session.dir / "OUT.pcx")) << "the link is kept";
    const std::string picture = test::read_file(session.dir / "pictures" / "OLD.pcx");
    ASSERT_GT(picture.size(), 128u);
    EXPECT_EQ(picture[0], '\x0A') << "a PCX file";
    EXPECT_EQ(hostile::folder_contents(session.dir / "pictures").size(), 1u);
}

// A link to the full device: the failure is reported, and the link, the device and the input
// stay as they were.
TEST(PcxFileOnAFullDevice, ReportsTheFailureAndLeavesTheLinkAlone) {
    ConverterSession session;
    fs::create_symlink("/dev/full", session.dir / "OUT.pcx");
    const auto before = hostile::folder_contents(session.dir.path());
    session.write_file();
    EXPECT_TRUE(session.reported(converter::MESSAGE_WRITE_FAILED));
    EXPECT_EQ(hostile::folder_contents(session.dir.path()), before);
    EXPECT_TRUE(fs::exists("/dev/full"));
}

} // namespace
