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

TEST(WholeFiles, NoFilesIsNothingToDo) {
    EXPECT_TRUE(artport::write_whole_files({}).empty());
}

} // namespace
