// Opening for reading that never waits and takes only plain files, DOS's read-only rule, and
// delete and rename as DOS does them.
#include "files/file_access.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/dos_name_cases.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

class FileAccess : public testing::Test {
protected:
    void SetUp() override { test::write_file(dir_ / "plain.pcx", std::string("plain")); }
    test::TempDir dir_;
    test::CurrentFolder inside_{dir_.path()};
};

// What is not a plain file is refused at once: a pipe without a writer would otherwise make
// the open wait for ever.
TEST_F(FileAccess, OnlyPlainFilesOpenForReadingAndNothingWaits) {
    ASSERT_EQ(::mkfifo("pipe.pcx", 0644), 0);
    fs::create_directory("folder.pcx");
    const struct {
        const char* name;
        int error; // 0: opens
    } cases[] = {
        {"PLAIN.PCX", 0},          {"pipe.pcx", ENOENT},  {"folder.pcx", EISDIR},
        {"/dev/null", ENOENT},     {"/dev/zero", ENOENT}, {"missing.pcx", ENOENT},
        {"plain.pcx\\x", ENOTDIR},
    };
    for (const auto& c : cases) {
        errno = 0;
        std::FILE* stream = files::open_read_stream(c.name);
        if (c.error == 0) {
            ASSERT_NE(stream, nullptr) << c.name;
            char text[8] = {};
            EXPECT_EQ(std::fread(text, 1, sizeof text, stream), 5u);
            EXPECT_STREQ(text, "plain");
            std::fclose(stream);
        } else {
            EXPECT_EQ(stream, nullptr) << c.name;
            EXPECT_EQ(errno, c.error) << c.name;
        }
    }
}

// DOS's read-only attribute: the owner may not write the file. It cannot be deleted, even by
// root; it can still be read.
TEST_F(FileAccess, AReadOnlyFileCannotBeDeletedButCanBeRead) {
    test::write_file(dir_ / "locked.spe", std::string("keep"));
    fs::permissions(dir_ / "locked.spe", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(files::is_read_only("locked.spe"));
    errno = 0;
    EXPECT_EQ(files::delete_file("LOCKED.SPE"), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_STREQ(std::strerror(errno), "Permission denied");
    EXPECT_EQ(test::read_file(dir_ / "locked.spe"), "keep");
    std::FILE* stream = files::open_read_stream("LOCKED.SPE");
    ASSERT_NE(stream, nullptr);
    std::fclose(stream);
}

TEST_F(FileAccess, OnlyPlainFilesCanBeReadOnly) {
    fs::create_directory("folder");
    fs::permissions("folder", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(files::is_read_only("folder"));
    EXPECT_FALSE(files::is_read_only("missing"));
    EXPECT_FALSE(files::is_read_only("plain.pcx"));
}

TEST_F(FileAccess, WritableFilesAreDeletedAndFoldersAreNot) {
    EXPECT_EQ(files::delete_file("PLAIN.pcx"), 0);
    EXPECT_FALSE(fs::exists("plain.pcx"));
    errno = 0;
    EXPECT_EQ(files::delete_file("PLAIN.pcx"), -1);
    EXPECT_EQ(errno, ENOENT);
    fs::create_directory("folder");
    EXPECT_EQ(files::delete_file("folder"), -1);
    EXPECT_TRUE(fs::exists("folder"));
}

TEST_F(FileAccess, RenameDoesNotReplaceAnExistingFile) {
    test::write_file(dir_ / "ship.spe", std::string("new"));
    test::write_file(dir_ / "ship.bak", std::string("old"));
    errno = 0;
    EXPECT_EQ(files::rename_file("SHIP.SPE", "SHIP.BAK"), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(test::read_file(dir_ / "ship.spe"), "new");
    EXPECT_EQ(test::read_file(dir_ / "ship.bak"), "old");

    ASSERT_EQ(files::delete_file("SHIP.BAK"), 0);
    EXPECT_EQ(files::rename_file("SHIP.SPE", "SHIP.BAK"), 0);
    EXPECT_EQ(test::read_file(dir_ / "SHIP.BAK"), "new");
    EXPECT_FALSE(fs::exists(dir_ / "ship.spe"));

    errno = 0;
    EXPECT_EQ(files::rename_file("missing.spe", "other.spe"), -1);
    EXPECT_EQ(errno, ENOENT);
}

} // namespace
