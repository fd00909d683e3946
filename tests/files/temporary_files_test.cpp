// The new file beside its name: a temporary name that fits however long the name is, and the
// temporary files a killed write left behind cleared at the next write of the same name, while
// those of a living writer and of other names stay.
#include "files/temporary_files.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "files/file_writer.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool write_at(const fs::path& path, const std::string& bytes) {
    auto writer = files::FileWriter::create_at(path.string());
    return writer &&
           writer.value().write(
               std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) &&
           writer.value().commit();
}

class LongNames : public ::testing::TestWithParam<size_t> {};

// Up to the longest name a folder takes, new and replaced alike.
TEST_P(LongNames, AreWrittenAndReplacedWithNothingLeftBeside) {
    test::TempDir dir;
    const std::string name(GetParam(), 'n');
    ASSERT_TRUE(write_at(dir / name, "first"));
    ASSERT_TRUE(write_at(dir / name, "second"));
    EXPECT_EQ(test::read_file(dir / name), "second");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongNames, ::testing::Values(1, 200, 244, 245, 250, 255));

TEST(TemporaryFiles, AreNamedAfterTheirNameAndLockedWhileTheyLive) {
    test::TempDir dir;
    auto made = files::create_temporary_beside((dir / "OUT.PCX").string(), 0644);
    ASSERT_TRUE(made);
    const std::string name = fs::path(made.value().path).filename();
    EXPECT_TRUE(name.starts_with("OUT.PCX.") && name.ends_with(".tmp")) << name;
    EXPECT_EQ(name.size(), 7u + 11u);
    const int other = ::open(made.value().path.c_str(), O_RDONLY);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "a living writer holds its file";
    ::close(other);
    ::close(made.value().fd);
}

// What a killed write left (the user's own, unlocked) goes; a living writer's file, another
// name's, a folder and a link of the same pattern stay.
TEST(TemporaryFiles, LeftByAKilledWriteAreRemovedAtTheNextWriteOfTheName) {
    test::TempDir dir;
    test::write_file(dir / "OUT.PCX.aB3dE9.tmp", std::string("left by a kill"));
    test::write_file(dir / "OTHER.PCX.aB3dE9.tmp", std::string("another name's"));
    test::write_file(dir / "OUT.PCX.new", std::string("not of the pattern"));
    fs::create_directory(dir / "OUT.PCX.folder.tmp");
    fs::create_directory(dir / "OUT.PCX.zzzzzz.tmp");
    fs::create_symlink("OUT.PCX.new", dir / "OUT.PCX.linked.tmp");
    auto living = files::create_temporary_beside((dir / "OUT.PCX").string(), 0644);
    ASSERT_TRUE(living);
    const std::string living_name = fs::path(living.value().path).filename();
    ASSERT_TRUE(write_at(dir / "OUT.PCX", "the picture"));
    std::vector<std::string> expected = {"OTHER.PCX.aB3dE9.tmp",
                                         "OUT.PCX",
                                         "OUT.PCX.folder.tmp",
                                         "OUT.PCX.linked.tmp",
                                         "OUT.PCX.new",
                                         "OUT.PCX.zzzzzz.tmp",
                                         living_name};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(dir.path()), expected);
    ::close(living.value().fd);
}

} // namespace
