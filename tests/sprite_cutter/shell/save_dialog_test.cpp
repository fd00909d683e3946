// Tests of the save dialog: the sprite files of each mode, the backup rotation, and every
// message of what stops a save, with the files as they are left.
#include "sprite_cutter/shell/save_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/key_script.h"
#include "sprite_cutter/core/text_screen.h"
#include "sprite_cutter/shell/main_menu.h"
#include "support/dialog_support.h"
#include "support/file_size_limit.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

using test::CaseName;
using test::CurrentFolder;
using test::expect_blank;
using test::expect_lines;
using test::lowest_free_descriptor;
using test::Shot;
using test::take_shot;

// The save dialog on the main screen, with a captured sprite whose every byte differs from
// its neighbours', in an empty temporary folder made the current one.
struct Dialog : test::Shell<> {
    Dialog() { capture_pattern(); }
    int16_t save() { return sprite_cutter::save_sprite(app); }
    // Saves under the typed name and acknowledges the message that follows.
    int16_t save_as(const std::string& typed) {
        type("\"" + typed + "\" Enter Space");
        return save();
    }
    // The names in the folder, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string content(const std::string& name) const { return test::read_file(dir / name); }
    void expect_both_areas_blank() const {
        const Shot now = take_shot(tm.pc);
        expect_blank(now, 12, 13);
        expect_blank(now, 16, 23);
    }
};

TEST(SaveDialog, WithoutASpriteSaysSoAndWritesNothing) {
    Dialog dialog;
    dialog.app.sprite_in_memory = 0;
    dialog.type("Space");
    EXPECT_EQ(dialog.save(), -1);
    ASSERT_EQ(dialog.keys.shots.size(), 1u) << "no name is asked for";
    const Shot& message = dialog.keys.shots[0];
    expect_lines(
        message,
        {{12, "No sprite has been saved to memory.", {"No sprite has been saved to memory."}},
         {13, "Press any key to continue. "},
         {16, "Save Sprite to Disk"},
         {18, ""}});
    EXPECT_TRUE(dialog.files().empty());
    dialog.expect_both_areas_blank();
}

TEST(SaveDialog, AsksForTheNameBelowItsTitle) {
    Dialog dialog;
    dialog.type("Esc");
    EXPECT_EQ(dialog.save(), -1);
    expect_lines(
        dialog.keys.shots.at(0),
        {{12, "Filename: "},
         {16, "Save Sprite to Disk"},
         {17, ""},
         {18, "If you don't include a filename extension, .SP* will be added to the ", {".SP*"}},
         {19, "filename."}});
}

class SaveDialogCancel : public ::testing::TestWithParam<const char*> {};

TEST_P(SaveDialogCancel, ClearsTheDialogAndWritesNothing) {
    Dialog dialog;
    dialog.app.sprite_name[0] = 'S'; // a name from an earlier save, offered and dropped
    dialog.type(GetParam());
    EXPECT_EQ(dialog.save(), -1);
    EXPECT_TRUE(dialog.files().empty());
    EXPECT_STREQ(dialog.app.sprite_name.data(), "");
    EXPECT_TRUE(dialog.message_shots().empty());
    dialog.expect_both_areas_blank();
}

INSTANTIATE_TEST_SUITE_P(SaveDialog, SaveDialogCancel,
                         ::testing::Values("Esc", "A Backspace Enter"));

struct KindCase {
    const char* label;
    int16_t mode;
    const char* typed;
    const char* file;
    size_t size_bytes;
    friend std::ostream& operator<<(std::ostream& out, const KindCase& c) { return out << c.label; }
};

class SaveDialogKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(SaveDialogKinds, WritesTheBytesOfTheModeUnderTheName) {
    const KindCase& c = GetParam();
    Dialog dialog;
    dialog.app.screen_mode = c.mode;
    EXPECT_EQ(dialog.save_as(c.typed), 0);
    EXPECT_EQ(dialog.files(), std::vector<std::string>{c.file}) << "and no backup";
    EXPECT_EQ(dialog.content(c.file), dialog.sprite(c.size_bytes));
    EXPECT_STREQ(dialog.app.sprite_name.data(), c.file);
    const auto messages = dialog.message_shots();
    ASSERT_EQ(messages.size(), 1u);
    expect_lines(*messages[0], {{12, std::string("Sprite saved to file ") + c.file + ".", {c.file}},
                                {13, "Press any key to continue. "}});
    dialog.expect_both_areas_blank();
    EXPECT_EQ(lowest_free_descriptor(), dialog.free_descriptor) << "the file was left open";
}

INSTANTIATE_TEST_SUITE_P(SaveDialog, SaveDialogKinds,
                         ::testing::Values(KindCase{"Mode13", 13, "SHIP", "SHIP.spe", 2048},
                                           KindCase{"Mode14", 14, "SHIP", "SHIP.spe", 2048},
                                           KindCase{"Mode16", 16, "SHIP", "SHIP.spe", 2048},
                                           KindCase{"Mode17", 17, "SHIP", "SHIP.sph", 512},
                                           KindCase{"Mode19", 19, "SHIP", "SHIP.spm", 1024},
                                           KindCase{"TypedExtensionStays", 19, "SHIP.SPR",
                                                    "SHIP.SPR", 1024}),
                         CaseName());

// The files on disk before the save, and the names they have after it.
struct RotationCase {
    const char* label;
    int16_t mode;
    const char* typed;
    const char* old_file;
    const char* old_backup;
    const char* file;
    const char* backup;
    friend std::ostream& operator<<(std::ostream& out, const RotationCase& c) {
        return out << c.label;
    }
};

class SaveDialogBackup : public ::testing::TestWithParam<RotationCase> {};

TEST_P(SaveDialogBackup, OldFileBecomesTheBackupAndTheOldBackupGoes) {
    const RotationCase& c = GetParam();
    Dialog dialog;
    dialog.app.screen_mode = c.mode;
    test::write_file(dialog.dir / c.old_file, "the old sprite");
    test::write_file(dialog.dir / c.old_backup, "the older backup");
    EXPECT_EQ(dialog.save_as(c.typed), 0);
    EXPECT_EQ(dialog.content(c.backup), "the old sprite");
    EXPECT_EQ(dialog.files().size(), 2u);
    EXPECT_EQ(dialog.content(c.file), dialog.sprite(c.mode == 19 ? 1024 : 2048));
}

INSTANTIATE_TEST_SUITE_P(
    SaveDialog, SaveDialogBackup,
    ::testing::Values(
        RotationCase{"AddedExtension", 14, "SHIP", "SHIP.spe", "SHIP.bak", "SHIP.spe", "SHIP.bak"},
        RotationCase{"TypedExtension", 19, "SHIP.SPR", "SHIP.SPR", "SHIP.bak", "SHIP.SPR",
                     "SHIP.bak"},
        RotationCase{"FirstDotEndsTheBase", 16, "A.B.C", "A.B.C", "A.bak", "A.B.C", "A.bak"},
        // DOS names match in any case; the files keep the names they had, since the new sprite
        // and the backup each take the place of the file they replace.
        RotationCase{"NameInAnyCase", 14, "ship", "SHIP.SPE", "Ship.Bak", "SHIP.SPE", "Ship.Bak"}),
    CaseName());

TEST(SaveDialog, SavingTwiceKeepsTheFirstAsTheBackup) {
    Dialog dialog;
    ASSERT_EQ(dialog.save_as("SHIP"), 0);
    const std::string first = dialog.sprite(2048);
    dialog.fill_sprite(2);
    dialog.type("Enter Space"); // the name of the first save is offered
    ASSERT_EQ(dialog.save(), 0);
    EXPECT_EQ(dialog.content("SHIP.bak"), first);
    EXPECT_EQ(dialog.content("SHIP.spe"), dialog.sprite(2048));
    EXPECT_NE(first, dialog.sprite(2048));
}

// A name whose first "." stands in a folder part gets no extension, and its backup is
// ".bak" in the current folder.
TEST(SaveDialog, DotInTheFolderPartMakesTheBackupDotBak) {
    Dialog dialog;
    const fs::path work = dialog.dir / "work";
    fs::create_directory(work);
    test::write_file(dialog.dir / "SHIP", "the old sprite");
    CurrentFolder inside(work);
    EXPECT_EQ(dialog.save_as("..\\SHIP"), 0);
    EXPECT_EQ(dialog.content("SHIP"), dialog.sprite(2048));
    EXPECT_EQ(test::read_file(work / ".bak"), "the old sprite");
    EXPECT_EQ(dialog.files(), (std::vector<std::string>{"SHIP", "work"}));
}

// What stops a save: the message on row 12, and the files as they are left.
struct StopCase {
    const char* label;
    std::function<void(const fs::path&)> make;
    const char* typed;
    const char* message;
    const char* name;
    std::function<void(const fs::path&)> check;
    rlim_t size_limit = 0; // a limit on the size of written files during the save, or none
    friend std::ostream& operator<<(std::ostream& out, const StopCase& c) { return out << c.label; }
};

class SaveDialogStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(SaveDialogStops, ReportsTheErrorAndLeavesTheFiles) {
    const StopCase& c = GetParam();
    Dialog dialog;
    c.make(dialog.dir.path());
    std::optional<test::FileSizeLimit> limit;
    if (c.size_limit != 0) {
        limit.emplace(c.size_limit);
    }
    EXPECT_EQ(dialog.save_as(c.typed), -1);
    limit.reset();
    const auto messages = dialog.message_shots();
    ASSERT_EQ(messages.size(), 1u);
    expect_lines(*messages[0], {{12, c.message, {c.name}}, {13, "Press any key to continue. "}});
    dialog.expect_both_areas_blank();
    EXPECT_EQ(lowest_free_descriptor(), dialog.free_descriptor) << "the file was left open";
    c.check(dialog.dir.path());
}

void make_read_only_backup(const fs::path& dir) {
    test::write_file(dir / "SHIP.spe", "the old sprite");
    test::write_file(dir / "SHIP.bak", "the old backup");
    fs::permissions(dir / "SHIP.bak",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// A folder is no file: the delete fails (and is passed over), and the rename may not
// replace it.
void make_backup_folder(const fs::path& dir) {
    test::write_file(dir / "SHIP.spe", "the old sprite");
    fs::create_directory(dir / "SHIP.bak");
    test::write_file(dir / "SHIP.bak" / "inside", "kept");
}

void make_old_files(const fs::path& dir) {
    test::write_file(dir / "SHIP.spe", "the old sprite");
    test::write_file(dir / "SHIP.bak", "the old backup");
}

void expect_old_files_kept(const fs::path& dir) {
    EXPECT_EQ(test::read_file(dir / "SHIP.spe"), "the old sprite");
    EXPECT_EQ(test::read_file(dir / "SHIP.bak"), "the old backup");
}

void expect_folder_kept(const fs::path& dir) {
    EXPECT_EQ(test::read_file(dir / "SHIP.spe"), "the old sprite");
    EXPECT_EQ(test::read_file(dir / "SHIP.bak" / "inside"), "kept");
}

void expect_nothing_written(const fs::path& dir) {
    EXPECT_TRUE(fs::is_empty(dir));
}

void expect_only_old_files(const fs::path& dir) {
    expect_old_files_kept(dir);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
        << "a temporary file was left";
}

const StopCase STOP_CASES[] = {
    {"ReadOnlyBackup", make_read_only_backup, "SHIP",
     "Unable to delete backup file SHIP.bak : Permission denied", "SHIP.bak",
     expect_old_files_kept},
    {"RenameRefused", make_backup_folder, "SHIP",
     "Unable to rename file SHIP.spe : Permission denied", "SHIP.spe", expect_folder_kept},
    {"NoSuchFolder", [](const fs::path&) {}, "nowhere\\SHIP",
     "Unable to open file nowhere\\SHIP.spe for writing : No such file or directory",
     "nowhere\\SHIP.spe", expect_nothing_written},
    // The new sprite does not fit: both old files stay, under their own names.
    {"FileSizeLimit", make_old_files, "SHIP", "Error writing file SHIP.spe : File too large",
     "SHIP.spe", expect_only_old_files, 1000},
};

INSTANTIATE_TEST_SUITE_P(SaveDialog, SaveDialogStops, ::testing::ValuesIn(STOP_CASES), CaseName());

} // namespace
