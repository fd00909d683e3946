// --record: the words written for the window's keys, and the file they go to, read back by
// the key script as the same keys.
#include "host/window/window_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "host/key_script.h"
#include "support/file_size_limit.h"
#include "support/test_machine.h"

namespace {

std::vector<uint16_t> script_keys(const std::string& script) {
    const auto words = host::parse_key_script(script);
    EXPECT_TRUE(words.ok()) << (words.ok() ? "" : words.error());
    std::vector<uint16_t> keys;
    if (words.ok()) {
        for (const auto& word : words.value()) {
            EXPECT_EQ(word.kind, host::ScriptWord::Kind::key);
            keys.push_back(word.key);
        }
    }
    return keys;
}

TEST(WindowRecord, WordsForKeysTheScriptQuotesOrNames) {
    const struct {
        uint16_t key;
        const char* word;
    } cases[] = {
        {0x3B00, "f1"},    {0x4B34, "Shift+left"},   {0x2E03, "Ctrl+c"},
        {0x1E61, "a"},     {0x3920, "space"},        {0x2822, "Quote"},
        {0x0423, "\"#\""}, {0x0082, "\"\xC3\xA9\""}, // é, beyond ASCII: quoted UTF-8
    };
    for (const auto& c : cases) {
        const std::string word = host::record_word(c.key);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(script_keys(word), std::vector<uint16_t>{c.key}) << word;
    }
    EXPECT_EQ(host::record_word(0x0000), ""); // Ctrl-Break: no word gives it
}

TEST(WindowRecord, FileReplaysAsTheSameKeysWithNotesAsComments) {
    test::TempDir dir;
    const std::string path = (dir / "session.keys").string();
    const std::vector<uint16_t> keys = {0x3F00, 0x3B00, 0x1352, 0x2822, 0x0423,
                                        0x0082, 0x1C0D, 0x4D36, 0x5133, 0x4400};
    {
        auto record = host::KeyRecord::create(path);
        ASSERT_TRUE(record.ok()) << record.error();
        for (size_t i = 0; i < keys.size(); ++i) {
            record.value()->add(keys[i]);
            if (i == 4) {
                // Flushed as it goes: a replay taken now already has every key so far.
                EXPECT_EQ(script_keys(test::read_file(path)),
                          std::vector<uint16_t>(keys.begin(), keys.begin() + 5));
            }
        }
        record.value()->add(0x0000); // a key no word gives becomes a comment
        record.value()->note("the window was closed here");
    }
    const std::string text = test::read_file(path);
    EXPECT_EQ(script_keys(text), keys);
    EXPECT_NE(text.find("# a key no script word gives: 0000\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 29), "# the window was closed here\n");
}

// An earlier file of the name is replaced only once the new record's first line is whole on
// the disk: a record that cannot begin (here past the file-size limit) leaves it as it was.
TEST(WindowRecord, AnEarlierFileStaysWholeUntilTheRecordHasBegun) {
    test::TempDir dir;
    const std::string path = (dir / "session.keys").string();
    test::write_file(path, std::string("f1\nf2\n"));
    {
        const test::FileSizeLimit limit(10);
        ASSERT_TRUE(limit.set());
        const auto record = host::KeyRecord::create(path);
        ASSERT_FALSE(record.ok());
        EXPECT_EQ(record.error(),
                  "cannot write the key record " + path + ": " + std::strerror(EFBIG));
    }
    EXPECT_EQ(test::read_file(path), "f1\nf2\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(WindowRecord, UnwritableFileIsRefusedByName) {
    test::TempDir dir;
    const std::string path = (dir / "no such folder" / "session.keys").string();
    const auto record = host::KeyRecord::create(path);
    ASSERT_FALSE(record.ok());
    EXPECT_NE(record.error().find(path), std::string::npos) << record.error();
    EXPECT_NE(record.error().find("No such file or directory"), std::string::npos);
}

// The record on a full disk: the first line is written at creation, so the failure shows
// before the window is used, naming the file and the reason.
TEST(WindowRecord, AFullDiskIsRefusedAtCreationByName) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "needs /dev/full";
    }
    const auto record = host::KeyRecord::create("/dev/full");
    ASSERT_FALSE(record.ok());
    EXPECT_EQ(record.error(),
              std::string("cannot write the key record /dev/full: ") + std::strerror(ENOSPC));
}

// A write that fails in the session (here at the file-size limit, as on a disk that fills up)
// is reported once, naming the file and the reason; the part of the line that went out is
// taken back, and the record stops, saying nothing more for the keys after it.
TEST(WindowRecord, AFailedWriteIsReportedOnceAndTheRecordStops) {
    test::TempDir dir;
    const std::string path = (dir / "session.keys").string();
    auto record = host::KeyRecord::create(path);
    ASSERT_TRUE(record.ok()) << record.error();
    host::KeyRecord& keys = *record.value();
    ASSERT_TRUE(keys.add(0x3B00).ok()); // F1
    const std::string before = test::read_file(path);
    {
        // Room for two bytes of the next line only.
        const test::FileSizeLimit limit(before.size() + 2);
        ASSERT_TRUE(limit.set());
        const auto failed = keys.add(0x4B34); // Shift+left, past the limit
        ASSERT_FALSE(failed.ok());
        EXPECT_EQ(failed.error(), "cannot write the key record " + path + ": " +
                                      std::strerror(EFBIG) +
                                      "; the keys from here on are not recorded");
        EXPECT_TRUE(keys.failed());
        EXPECT_TRUE(keys.add(0x3D00).ok()); // said once: the later keys are dropped quietly
        EXPECT_TRUE(keys.note("the window was closed here").ok());
    }
    EXPECT_TRUE(keys.add(0x3E00).ok()); // room again, but the record has stopped
    EXPECT_TRUE(keys.failed());
    EXPECT_EQ(test::read_file(path), before);
    EXPECT_EQ(script_keys(before), std::vector<uint16_t>{0x3B00});
}

} // namespace
