// DOS files on the host's folders: names as DOS users type them, the handle services with
// DOS's error codes, and the read-only attribute and rename rule of the stream file work.
#include "pc/dos_files.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// A folder tree for one test, made the current folder while the test runs:
//   pics/ship.pcx (300 bytes)  Docs/Read.Me  work/
class DosFilesTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "pics");
        fs::create_directories(dir_ / "Docs");
        fs::create_directories(dir_ / "work");
        std::vector<uint8_t> bytes(300);
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<uint8_t>(i * 7);
        }
        test::write_file(dir_ / "pics" / "ship.pcx", bytes);
        test::write_file(dir_ / "Docs" / "Read.Me", std::string("read me"));
        previous_ = fs::current_path();
        fs::current_path(dir_ / "work");
    }
    void TearDown() override { fs::current_path(previous_); }

    const fs::path& root() const { return dir_.path(); }

    test::TempDir dir_;
    fs::path previous_;
};

TEST_F(DosFilesTest, NamesResolveWithEitherSeparatorAndAnyLetterCase) {
    const struct {
        const char* typed;
        const char* resolved;
    } cases[] = {
        {"..\\pics\\SHIP.PCX", "../pics/ship.pcx"},
        {"../PICS/Ship.Pcx", "../pics/ship.pcx"},
        {"..\\pics/ship.pcx", "../pics/ship.pcx"},
        {"..\\\\pics\\\\SHIP.PCX", "../pics/ship.pcx"},
        {"..\\docs\\READ.ME", "../Docs/Read.Me"},
        {"NEW.SPE", "NEW.SPE"}, // a file to be created keeps the name as typed
        {"..\\PICS\\New.Spe", "../pics/New.Spe"},
        {"..\\nothing\\X.PCX", "../nothing/X.PCX"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pc::resolve_dos_name(c.typed), c.resolved) << c.typed;
    }
}

TEST_F(DosFilesTest, ANameInTheCurrentFolderOpensTheFileWhoseNameDiffersOnlyInCase) {
    fs::current_path(root() / "pics");
    EXPECT_EQ(pc::resolve_dos_name("SHIP.PCX"), "ship.pcx");
    pc::DosFiles files;
    EXPECT_TRUE(files.open("SHIP.PCX"));
}

// An absolute name is looked up from the root, whatever the current folder holds.
TEST_F(DosFilesTest, AbsoluteNamesResolveFromTheRootNotFromTheCurrentFolder) {
    const fs::path absolute = fs::canonical(root());
    const std::string first = absolute.begin()->string() == "/"
                                  ? std::next(absolute.begin())->string()
                                  : absolute.begin()->string();
    std::string upper = first;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    ASSERT_NE(upper, first) << "the temporary folder's first name has no letters";
    fs::create_directory(root() / "work" / upper); // a decoy in the current folder
    const std::string typed = absolute.string() + "\\PICS\\SHIP.PCX";
    EXPECT_EQ(pc::resolve_dos_name(typed), (absolute / "pics" / "ship.pcx").string());
    pc::DosFiles files;
    EXPECT_TRUE(files.open(typed));
}

TEST_F(DosFilesTest, OpenGivesDosErrorCodes) {
    fs::create_directory(root() / "work" / "folder");
    const struct {
        const char* name;
        uint16_t error;
    } cases[] = {
        {"missing.pcx", pc::DOS_ERROR_FILE_NOT_FOUND},
        {"..\\pics\\missing.pcx", pc::DOS_ERROR_FILE_NOT_FOUND},
        {"nofolder\\x.pcx", pc::DOS_ERROR_PATH_NOT_FOUND},
        {"..\\pics\\ship.pcx\\x.pcx", pc::DOS_ERROR_PATH_NOT_FOUND},
        {"FOLDER", pc::DOS_ERROR_ACCESS_DENIED},
        {"..", pc::DOS_ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        pc::DosFiles files;
        const auto opened = files.open(c.name);
        ASSERT_FALSE(opened) << c.name;
        EXPECT_EQ(opened.error(), c.error) << c.name;
        EXPECT_EQ(files.open_count(), 0);
    }
}

TEST_F(DosFilesTest, OpenRefusesWithError4WhenNoHandleIsLeft) {
    pc::DosFiles files;
    std::vector<uint16_t> handles;
    for (int i = 0; i < 100; ++i) {
        const auto opened = files.open("..\\pics\\ship.pcx");
        if (!opened) {
            EXPECT_EQ(opened.error(), pc::DOS_ERROR_NO_HANDLE);
            break;
        }
        handles.push_back(opened.value());
    }
    EXPECT_EQ(handles.size(),
              static_cast<size_t>(pc::DosFiles::HANDLE_COUNT - pc::DosFiles::FIRST_HANDLE));
    for (const uint16_t handle : handles) {
        EXPECT_GE(handle, pc::DosFiles::FIRST_HANDLE); // the standard devices keep theirs
    }
    ASSERT_TRUE(files.close(handles[3]));
    const auto again = files.open("..\\pics\\ship.pcx");
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value(), handles[3]);
}

TEST_F(DosFilesTest, ReadGivesTheCountAndZeroAtTheEnd) {
    pc::DosFiles files;
    const auto handle = files.open("..\\PICS\\SHIP.PCX");
    ASSERT_TRUE(handle);
    std::vector<uint8_t> buffer(1000, 0xEE);
    auto got = files.read(handle.value(), std::span(buffer).first(128));
    ASSERT_TRUE(got);
    EXPECT_EQ(got.value(), 128);
    EXPECT_EQ(buffer[127], static_cast<uint8_t>(127 * 7));
    EXPECT_EQ(buffer[128], 0xEE);
    got = files.read(handle.value(), buffer);
    ASSERT_TRUE(got);
    EXPECT_EQ(got.value(), 300 - 128);
    EXPECT_EQ(buffer[0], static_cast<uint8_t>(128 * 7));
    EXPECT_EQ(buffer[172], 0xEE);
    got = files.read(handle.value(), buffer);
    ASSERT_TRUE(got);
    EXPECT_EQ(got.value(), 0);
    EXPECT_TRUE(files.close(handle.value()));
}

TEST_F(DosFilesTest, HandlesNotOpenAreRefused) {
    pc::DosFiles files;
    uint8_t byte = 0;
    for (const uint16_t handle :
         {uint16_t{0}, uint16_t{7}, uint16_t{19}, uint16_t{20}, uint16_t{0xFFFF}}) {
        EXPECT_FALSE(files.read(handle, std::span(&byte, 1))) << handle;
        EXPECT_FALSE(files.close(handle)) << handle;
    }
    const auto handle = files.open("..\\pics\\ship.pcx");
    ASSERT_TRUE(handle);
    EXPECT_TRUE(files.close(handle.value()));
    const auto twice = files.close(handle.value());
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.error(), pc::DOS_ERROR_INVALID_HANDLE);
}

// DOS's read-only attribute: the owner may not write the file. It cannot be deleted or opened
// for writing, even by root; it can still be read.
TEST_F(DosFilesTest, ReadOnlyFileCannotBeDeletedOrWrittenButCanBeRead) {
    test::write_file(root() / "work" / "locked.spe", std::string("keep"));
    fs::permissions(root() / "work" / "locked.spe", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(pc::is_read_only("locked.spe"));
    errno = 0;
    EXPECT_EQ(pc::delete_file("LOCKED.SPE"), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_STREQ(std::strerror(errno), "Permission denied");
    for (const char* mode : {"wb", "ab", "r+b", "w"}) {
        errno = 0;
        EXPECT_EQ(pc::open_stream("Locked.Spe", mode), nullptr) << mode;
        EXPECT_EQ(errno, EACCES) << mode;
    }
    EXPECT_EQ(test::read_file(root() / "work" / "locked.spe"), "keep");
    std::FILE* file = pc::open_stream("LOCKED.SPE", "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST_F(DosFilesTest, WritableFilesAreDeletedAndCreatedFilesKeepTheNameTyped) {
    std::FILE* file = pc::open_stream("Sprite.SPE", "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("data", file);
    std::fclose(file);
    EXPECT_TRUE(fs::exists(root() / "work" / "Sprite.SPE"));
    EXPECT_FALSE(pc::is_read_only("Sprite.SPE"));
    EXPECT_EQ(pc::delete_file("SPRITE.spe"), 0);
    EXPECT_FALSE(fs::exists(root() / "work" / "Sprite.SPE"));
    errno = 0;
    EXPECT_EQ(pc::delete_file("SPRITE.spe"), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(pc::delete_file(".."), -1); // folders are not deleted
    EXPECT_TRUE(fs::exists(root() / "pics"));
}

TEST_F(DosFilesTest, RenameDoesNotReplaceAnExistingFile) {
    test::write_file(root() / "work" / "ship.spe", std::string("new"));
    test::write_file(root() / "work" / "ship.bak", std::string("old"));
    errno = 0;
    EXPECT_EQ(pc::rename_file("SHIP.SPE", "SHIP.BAK"), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(test::read_file(root() / "work" / "ship.spe"), "new");
    EXPECT_EQ(test::read_file(root() / "work" / "ship.bak"), "old");

    ASSERT_EQ(pc::delete_file("SHIP.BAK"), 0);
    EXPECT_EQ(pc::rename_file("SHIP.SPE", "SHIP.BAK"), 0);
    EXPECT_EQ(test::read_file(root() / "work" / "SHIP.BAK"), "new");
    EXPECT_FALSE(fs::exists(root() / "work" / "ship.spe"));

    errno = 0;
    EXPECT_EQ(pc::rename_file("missing.spe", "other.spe"), -1);
    EXPECT_EQ(errno, ENOENT);
}

} // namespace
