// The name changing hands only while it holds what the save checked: whatever takes the name
// while a write runs is left as it is, and the write is refused with the reason.
#include "files/replace_entry.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>

#include "files/file_writer.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// Three different texts, so the content read back at the end tells whose file holds the name.
const std::string OLD = "the old picture";
const std::string NEW = "the new picture, longer";
const std::string INTRUDER = "put there while the write ran";

struct ChangeCase {
    const char* label;
    bool existed;                                // whether OUT.PCX was there at the check
    std::function<void(const fs::path&)> change; // what happens to the name meanwhile
    // Compared with the error number the commit reports; empty means that the commit must succeed.
    std::optional<int> error;                    // the commit's failure, or none
    std::optional<std::string> after;            // OUT.PCX afterwards
    friend std::ostream& operator<<(std::ostream& out, const ChangeCase& c) {
        return out << c.label;
    }
};

// The file is made under another name, given its permissions, and only then renamed onto OUT.PCX.
// The rename replaces an old file in one step, so the name then holds a different file, not the
// old one with new bytes, and "intruder" is gone before the entries are counted.
void put_intruder(const fs::path& dir, fs::perms perms) {
    test::write_file(dir / "intruder", INTRUDER);
    fs::permissions(dir / "intruder", perms);
    fs::rename(dir / "intruder", dir / "OUT.PCX");
}

// What the name holds at the commit decides the result. A read-only file gives EACCES, whether it
// is a new one or the checked one with its mode changed; a writable file other than the checked
// one gives EEXIST; a free name is taken, even when a file was there at the check.
const ChangeCase CHANGE_CASES[] = {
    {"NothingChanges", true, [](const fs::path&) {}, std::nullopt, NEW},
    {"NothingChangesForANewFile", false, [](const fs::path&) {}, std::nullopt, NEW},
    {"ReadOnlyFileReplacesTheOld", true,
     [](const fs::path& dir) { put_intruder(dir, fs::perms::owner_read); }, EACCES, INTRUDER},
    {"ReadOnlyFileTakesTheFreeName", false,
     [](const fs::path& dir) { put_intruder(dir, fs::perms::owner_read); }, EACCES, INTRUDER},
    {"OldFileMadeReadOnly", true,
     [](const fs::path& dir) { fs::permissions(dir / "OUT.PCX", fs::perms::owner_read); }, EACCES,
     OLD},
    {"WritableFileReplacesTheOld", true,
     [](const fs::path& dir) { put_intruder(dir, fs::perms::owner_all); }, EEXIST, INTRUDER},
    {"WritableFileTakesTheFreeName", false,
     [](const fs::path& dir) { put_intruder(dir, fs::perms::owner_all); }, EEXIST, INTRUDER},
    {"OldFileDeleted", true, [](const fs::path& dir) { fs::remove(dir / "OUT.PCX"); }, std::nullopt,
     NEW},
};

class NameChangesDuringTheWrite : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(NameChangesDuringTheWrite, IsLeftAsItIsUnlessItStillHoldsWhatWasChecked) {
    const ChangeCase& c = GetParam();
    test::TempDir dir;
    if (c.existed) {
        test::write_file(dir / "OUT.PCX", OLD);
    }
    auto writer = files::FileWriter::create_at((dir / "OUT.PCX").string());
    ASSERT_TRUE(writer);
    ASSERT_TRUE(
        writer.value().write(std::span(reinterpret_cast<const uint8_t*>(NEW.data()), NEW.size())));
    // The change falls after the writer was made and the bytes were handed over, so commit() is
    // the call that must notice it.
    c.change(dir.path());
    const auto committed = writer.value().commit();
    EXPECT_EQ(committed ? std::nullopt : std::optional<int>(committed.error()), c.error);
    EXPECT_EQ(test::read_file(dir / "OUT.PCX"), c.after);
    // The writer is still alive here, so its destructor cannot help: commit() itself must have
    // left no temporary file, after a refusal too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "nothing but OUT.PCX is left";
}

INSTANTIATE_TEST_SUITE_P(Cases, NameChangesDuringTheWrite, ::testing::ValuesIn(CHANGE_CASES),
                         [](const ::testing::TestParamInfo<ChangeCase>& row) {
                             return std::string(row.param.label);
                         });

} // namespace
