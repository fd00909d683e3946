// Saving a sprite into a folder that may not be written: the save stops with the message of
// the step that was refused, and every file that was there before is still there, unchanged.
// The sprite cutter runs as a program of its own, as an ordinary user (folder permissions do
// not stop root).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "hostile/hostile_support.h"
#include "support/dialog_support.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

struct ReadOnlyCase {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files; // besides the picture
    const char* message;                                    // row 12 after the save
};

// A failing case is named by its label.
void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.label;
}

class ReadOnlyFolder : public ::testing::TestWithParam<ReadOnlyCase> {};

// Row 12 of a text dump (25 lines of 80 characters in UTF-8) inside the frame of the message
// area, without the blanks around it.
std::string message_row(const std::string& dump) {
    const std::string frame = "\u2551"; // the double vertical line of the frame
    size_t start = 0;
    for (int row = 0; row < 12; ++row) {
        start = dump.find('\n', start) + 1;
    }
    std::string line = dump.substr(start, dump.find('\n', start) - start);
    if (line.starts_with(frame) && line.ends_with(frame)) {
        line = line.substr(frame.size(), line.size() - 2 * frame.size());
    }
    const size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : line.substr(first, line.find_last_not_of(' ') - first + 1);
}

TEST_P(ReadOnlyFolder, SaveStopsAndLeavesEveryFileAsItWas) {
    const ReadOnlyCase& c = GetParam();
    test::TempDir work;
    test::TempDir dumps;
    test::write_file(work / "PIC.PCX", hostile::position_picture());
    for (const auto& [name, contents] : c.files) {
        test::write_file(work / name, contents);
    }
    const auto before = hostile::folder_contents(work.path());
    hostile::give_to_unprivileged_user(work.path());
    hostile::give_to_unprivileged_user(dumps.path());
    fs::permissions(work.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);

    const std::string dump = (dumps / "message.txt").string();
    const auto run = hostile::run_child(
        SPRIVOX_EXE,
        {"--headless", "--keys",
         "F4 F1 \"PIC\" Enter Enter Enter Space F2 \"SHIP\" Enter text " + dump + " Space F10"},
        {.cwd = work.path(), .file_size_limit = {}, .unprivileged = true});

    ASSERT_NE(run.status, 127) << "the program could not start as an ordinary user: " << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(message_row(test::read_file(dump)), c.message);
    EXPECT_EQ(hostile::folder_contents(work.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyFolder,
    ::testing::Values(
        ReadOnlyCase{"SpriteAndBackup",
                     {{"SHIP.spe", "the old sprite"}, {"SHIP.bak", "the older sprite"}},
                     "Unable to delete backup file SHIP.bak : Permission denied"},
        ReadOnlyCase{"SpriteOnly",
                     {{"SHIP.spe", "the old sprite"}},
                     "Unable to rename file SHIP.spe : Permission denied"},
        ReadOnlyCase{
            "NoSprite", {}, "Unable to open file SHIP.spe for writing : Permission denied"}),
    test::CaseName());

} // namespace
