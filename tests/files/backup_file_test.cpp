// A save that keeps a backup: the old file becomes the backup and the new one takes its name
// only at the commit; a save given up leaves the name and the older backup as they were and no
// second name behind; a backup name that holds a folder, or a name that is one, is refused.
#include "files/backup_file.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "files/file_writer.h"
#include "support/test_helpers.h"

namespace {

namespace fs = std::filesystem;

std::span<const uint8_t> bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A folder of its own, the current one, where SHIP.SPE is saved with SHIP.BAK as its backup.
class BackupFile : public ::testing::Test {
protected:
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }
    std::string content(const std::string& name) const { return test::read_file(dir_ / name); }

    // Prepares the backup, writes "new" under SHIP.SPE and commits both, as a save does.
    common::Result<void, int> save() {
        auto backup = files::PendingBackup::prepare("SHIP.SPE", "SHIP.BAK");
        if (!backup) {
            return common::fail(backup.error());
        }
        auto file = files::FileWriter::create_fresh("SHIP.SPE");
        if (!file) {
            return common::fail(file.error());
        }
        if (auto written = file.value().write(bytes("new")); !written) {
            return written;
        }
        return files::commit_with_backup(file.value(), backup.value());
    }

    test::TempDir dir_;
    test::CurrentFolder in_{dir_.path()};
};

TEST_F(BackupFile, TheOldFileBecomesTheBackupAndTheNewOneTakesItsName) {
    test::write_file(dir_ / "SHIP.SPE", std::string("old"));
    test::write_file(dir_ / "SHIP.BAK", std::string("older"));
    ASSERT_TRUE(save());
    EXPECT_EQ(content("SHIP.SPE"), "new");
    EXPECT_EQ(content("SHIP.BAK"), "old");
    EXPECT_EQ(names(), (std::set<std::string>{"SHIP.BAK", "SHIP.SPE"})) << "no second name left";
}

// Where the name held nothing there is nothing to keep: the older backup goes once the new
// file has its name.
TEST_F(BackupFile, WithNoOldFileTheOlderBackupGoesOnceTheNewFileHasItsName) {
    test::write_file(dir_ / "SHIP.BAK", std::string("older"));
    ASSERT_TRUE(save());
    EXPECT_EQ(content("SHIP.SPE"), "new");
    EXPECT_EQ(names(), std::set<std::string>{"SHIP.SPE"});
}

TEST_F(BackupFile, ASaveGivenUpLeavesTheFileAndTheOlderBackupAsTheyWere) {
    test::write_file(dir_ / "SHIP.SPE", std::string("old"));
    test::write_file(dir_ / "SHIP.BAK", std::string("older"));
    {
        auto backup = files::PendingBackup::prepare("SHIP.SPE", "SHIP.BAK");
        ASSERT_TRUE(backup);
        auto file = files::FileWriter::create_fresh("SHIP.SPE");
        ASSERT_TRUE(file);
        ASSERT_TRUE(file.value().write(bytes("new")));
    } // neither committed
    EXPECT_EQ(content("SHIP.SPE"), "old");
    EXPECT_EQ(content("SHIP.BAK"), "older");
    EXPECT_EQ(names(), (std::set<std::string>{"SHIP.BAK", "SHIP.SPE"}));
}

// A backup never replaces a folder, and a folder is not a file to keep; neither is touched.
TEST_F(BackupFile, AFolderAtEitherNameIsRefusedAndLeftAlone) {
    const struct {
        const char* folder;
        const char* file;
        int error;
    } cases[] = {{"SHIP.BAK", "SHIP.SPE", EACCES}, {"SHIP.SPE", "SHIP.BAK", EISDIR}};
    for (const auto& c : cases) {
        fs::remove_all(dir_ / "SHIP.SPE");
        fs::remove_all(dir_ / "SHIP.BAK");
        fs::create_directory(dir_ / c.folder);
        test::write_file(dir_ / c.file, std::string("a file"));
        const auto backup = files::PendingBackup::prepare("SHIP.SPE", "SHIP.BAK");
        ASSERT_FALSE(backup) << c.folder;
        EXPECT_EQ(backup.error(), c.error) << c.folder;
        EXPECT_TRUE(fs::is_directory(dir_ / c.folder)) << c.folder;
        EXPECT_EQ(content(c.file), "a file") << c.folder;
        EXPECT_EQ(names(), (std::set<std::string>{"SHIP.BAK", "SHIP.SPE"})) << c.folder;
    }
}

} // namespace
