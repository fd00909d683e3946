// The old content of a file rewritten in place: kept whole in the temporary folder while the
// write runs, removed when it is done, put back by the next write when a kill cut the rewrite
// short, and never taken from a file that is not the user's own copy.
#include "files/kept_copy.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/file_writer.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

const std::string OLD = std::string(70000, 'o') + "the end of the old content";
const std::string NEW = std::string(3000, 'n');

std::span<const uint8_t> bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A file with two names, so that it is rewritten in place, and a temporary folder of its own.
class RewriteInPlace : public ::testing::Test {
protected:
    void SetUp() override {
        test::write_file(dir_ / "OUT.PIF", OLD);
        fs::create_hard_link(dir_ / "OUT.PIF", dir_ / "TWIN.PIF");
        ::setenv("TMPDIR", kept_.path().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("TMPDIR"); }

    // The user's folder of copies in the temporary folder.
    fs::path copies_folder() const {
        return kept_ / ("rewrite-kept." + std::to_string(::geteuid()));
    }
    size_t copies() const {
        if (!fs::exists(copies_folder())) {
            return 0;
        }
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(copies_folder()), fs::directory_iterator()));
    }
    std::string target() const { return (dir_ / "OUT.PIF").string(); }

    // A child that starts the rewrite, hands `part` bytes of NEW to the file and ends as a
    // kill would end it: no commit, no putting back.
    void killed_after(size_t part) const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            auto writer = files::FileWriter::create_at(target());
            if (writer && writer.value().write(bytes(NEW).first(part)) && writer.value().flush()) {
                ::_exit(0);
            }
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    test::TempDir dir_;
    test::TempDir kept_;
};

TEST_F(RewriteInPlace, KeepsTheOldContentWhileItRunsAndRemovesItAfter) {
    auto writer = files::FileWriter::create_at(target());
    ASSERT_TRUE(writer);
    EXPECT_EQ(copies(), 1u);
    ASSERT_TRUE(writer.value().write(bytes(NEW)));
    ASSERT_TRUE(writer.value().commit());
    EXPECT_EQ(copies(), 0u);
    EXPECT_EQ(test::read_file(dir_ / "OUT.PIF"), NEW);
    EXPECT_EQ(test::read_file(dir_ / "TWIN.PIF"), NEW) << "every name sees the file";
}

TEST_F(RewriteInPlace, AbandonedPutsTheOldContentBack) {
    {
        auto writer = files::FileWriter::create_at(target());
        ASSERT_TRUE(writer);
        ASSERT_TRUE(writer.value().write(bytes(NEW)));
        ASSERT_TRUE(writer.value().sync());
    }
    EXPECT_EQ(test::read_file(dir_ / "OUT.PIF"), OLD);
    EXPECT_EQ(copies(), 0u);
}

// The new bytes followed by the old tail is what a kill leaves in the file; the copy has it
// whole, and the next write of the file puts it back before it begins.
TEST_F(RewriteInPlace, CutShortByAKillIsPutBackByTheNextWrite) {
    killed_after(1000);
    ASSERT_NE(test::read_file(dir_ / "OUT.PIF"), OLD);
    ASSERT_EQ(copies(), 1u);
    {
        auto next = files::FileWriter::create_at(target());
        ASSERT_TRUE(next);
    } // abandoned: the file must be as it was before the killed write
    EXPECT_EQ(test::read_file(dir_ / "OUT.PIF"), OLD);
    EXPECT_EQ(copies(), 0u);
}

// A program's start puts back what a killed rewrite left, where the file is still the one the
// copy came from; a copy whose file has been replaced since stays, and its place is told.
TEST_F(RewriteInPlace, CutShortByAKillIsPutBackAtTheNextStart) {
    killed_after(1000);
    files::put_back_cut_short_rewrites();
    EXPECT_EQ(test::read_file(dir_ / "OUT.PIF"), OLD);
    EXPECT_EQ(copies(), 0u);

    killed_after(1000);
    test::write_file(dir_ / "NEWER.PIF", std::string("made since"));
    fs::rename(dir_ / "NEWER.PIF", dir_ / "OUT.PIF");
    testing::internal::CaptureStderr();
    files::put_back_cut_short_rewrites();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(test::read_file(dir_ / "OUT.PIF"), "made since");
    ASSERT_EQ(copies(), 1u);
    EXPECT_NE(said.find("could not be put back: it is kept in " +
                        fs::directory_iterator(copies_folder())->path().string()),
              std::string::npos)
        << said;
}

// A copy in the temporary folder that is not the user's own file made private (a link, or one
// others may write) could carry anyone's bytes: it is never put into the file.
TEST_F(RewriteInPlace, TakesNoCopyButTheUsersOwnPrivateOne) {
    killed_after(1000);
    ASSERT_EQ(copies(), 1u);
    const fs::path copy = fs::directory_iterator(copies_folder())->path();
    const std::string cut = test::read_file(dir_ / "OUT.PIF");
    fs::permissions(copy, fs::perms::others_write, fs::perm_options::add);
    {
        auto next = files::FileWriter::create_at(target());
        ASSERT_TRUE(next);
    }
    EXPECT_EQ(test::read_file(dir_ / "OUT.PIF"), cut) << "a copy others may write is not taken";
    fs::rename(copy, kept_ / "elsewhere");
    fs::create_symlink(kept_ / "elsewhere", copy);
    {
        auto next = files::FileWriter::create_at(target());
        ASSERT_TRUE(next);
    }
    EXPECT_EQ(test::read_file(dir_ / "OUT.PIF"), cut) << "a link is not taken";
}

// The folder of copies is the user's own and closed to others, or it is not used: a rewrite
// then fails before any byte of the file changes, and a start takes nothing from it.
TEST_F(RewriteInPlace, TakesNoFolderOfCopiesButTheUsersOwnClosedOne) {
    fs::create_directory(copies_folder());
    fs::permissions(copies_folder(), fs::perms::all);
    auto open_to_all = files::FileWriter::create_at(target());
    ASSERT_FALSE(open_to_all);
    EXPECT_EQ(open_to_all.error(), EACCES);
    fs::remove(copies_folder());
    fs::create_symlink(dir_.path(), copies_folder());
    auto linked = files::FileWriter::create_at(target());
    ASSERT_FALSE(linked);
    EXPECT_EQ(linked.error(), EACCES);
    EXPECT_EQ(test::read_file(dir_ / "OUT.PIF"), OLD);
    EXPECT_EQ(test::read_file(dir_ / "TWIN.PIF"), OLD);
    fs::remove(copies_folder());
    auto own = files::FileWriter::create_at(target());
    ASSERT_TRUE(own) << "made afresh, the user's own";
    EXPECT_EQ(fs::status(copies_folder()).permissions(), fs::perms::owner_all);
}

// A file far larger than memory, mostly holes, is kept with its holes and rewritten without
// ever being read whole.
TEST_F(RewriteInPlace, KeepsTheHolesOfAHugeSparseFile) {
    const off_t huge = off_t{2} << 30;
    ASSERT_EQ(::truncate(target().c_str(), huge), 0);
    auto writer = files::FileWriter::create_at(target());
    ASSERT_TRUE(writer);
    const fs::path copy = fs::directory_iterator(copies_folder())->path();
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    EXPECT_GE(st.st_size, huge);
    EXPECT_LT(st.st_blocks * 512, off_t{1} << 20) << "the holes are kept";
    ASSERT_TRUE(writer.value().write(bytes(NEW)));
    ASSERT_TRUE(writer.value().commit());
    EXPECT_EQ(test::read_file(dir_ / "OUT.PIF"), NEW);
}

} // namespace
