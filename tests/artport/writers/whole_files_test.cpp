// Many files written at once: more files than are committed side by side, each whole with its
// own bytes and the permissions of any new file; a file that cannot be written is told by its
// place in the list and keeps none of the others from being written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "artport/writers/whole_files.h"
#include "support/test_helpers.h"

namespace {

TEST(WholeFiles, EachFileIsWrittenWholeAndEachFailureToldInItsPlace) {
    test::TempDir dir;
    const int count = 40; // more than one round of files committed side by side
    std::vector<std::vector<uint8_t>> contents;
    std::vector<artport::WholeFile> list;
    for (int i = 0; i < count; ++i) {
        contents.emplace_back(static_cast<std::size_t>(100 + i), static_cast<uint8_t>(i));
    }
    for (int i = 0; i < count; ++i) {
        const std::string name = i == 7 || i == 31 ? (dir / "NO" / "F.BIN").string()
                                                   : (dir / ("F" + std::to_string(i))).string();
        list.push_back({name, contents[static_cast<std::size_t>(i)]});
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const std::vector<int> errors = artport::write_whole_files(list);
    ASSERT_EQ(errors.size(), list.size());
    for (int i = 0; i < count; ++i) {
        if (i == 7 || i == 31) {
            EXPECT_EQ(errors[static_cast<std::size_t>(i)], ENOENT) << i;
            continue;
        }
        EXPECT_EQ(errors[static_cast<std::size_t>(i)], 0) << i;
        // Made as any new file is: readable and writable as the umask allows.
        const auto permissions =
            std::filesystem::status(dir / ("F" + std::to_string(i))).permissions();
        EXPECT_EQ(permissions, std::filesystem::perms(0666 & ~mask)) << i;
        const std::string read = test::read_file(dir / ("F" + std::to_string(i)));
        EXPECT_EQ(read, std::string(contents[static_cast<std::size_t>(i)].begin(),
                                    contents[static_cast<std::size_t>(i)].end()))
            << i;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "NO"));
}

// Written again with the same bytes, a file keeps its entry (no new file replaces it, so a
// build step run again costs no flush), and with other bytes it is replaced; alone or in a list.
TEST(WholeFiles, TheSameBytesAgainKeepTheFileAndOtherBytesReplaceIt) {
    test::TempDir dir;
    const std::vector<uint8_t> bytes(5000, 0x5A);
    std::vector<uint8_t> other = bytes;
    other.back() = 0;
    const std::string one = (dir / "ONE.H").string();
    const std::string listed = (dir / "LISTED.H").string();
    const auto inode_of = [](const std::string& name) {
        struct stat st {};
        EXPECT_EQ(::stat(name.c_str(), &st), 0);
        return st.st_ino;
    };
    std::string err;
    ASSERT_TRUE(artport::write_whole(one, bytes, err)) << err;
    ASSERT_EQ(artport::write_whole_files(std::vector{artport::WholeFile{listed, bytes}}),
              std::vector<int>{0});
    const ino_t first_one = inode_of(one);
    const ino_t first_listed = inode_of(listed);
    ASSERT_TRUE(artport::write_whole(one, bytes, err)) << err;
    ASSERT_EQ(artport::write_whole_files(std::vector{artport::WholeFile{listed, bytes}}),
              std::vector<int>{0});
    EXPECT_EQ(inode_of(one), first_one);
    EXPECT_EQ(inode_of(listed), first_listed);
    ASSERT_TRUE(artport::write_whole(one, other, err)) << err;
    ASSERT_EQ(artport::write_whole_files(std::vector{artport::WholeFile{listed, other}}),
              std::vector<int>{0});
    EXPECT_NE(inode_of(one), first_one);
    EXPECT_NE(inode_of(listed), first_listed);
    EXPECT_EQ(test::read_file(one), std::string(other.begin(), other.end()));
    EXPECT_EQ(test::read_file(listed), std::string(other.begin(), other.end()));
}

TEST(WholeFiles, NoFilesIsNothingToDo) {
    EXPECT_TRUE(artport::write_whole_files({}).empty());
}

} // namespace
