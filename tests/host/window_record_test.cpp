// --record: the words written for the window's keys, and the file they go to, read back by
// the key script as the same keys.
#include "pc/host/window_record.h"

#include <gtest/gtest.h>

#include "pc/host/key_script.h"
#include "support/test_machine.h"

namespace {

std::vector<uint16_t> script_keys(const std::string& script) {
    const auto words = pc::host::parse_key_script(script);
    EXPECT_TRUE(words.ok()) << (words.ok() ? "" : words.error());
    std::vector<uint16_t> keys;
    if (words.ok()) {
        for (const auto& word : words.value()) {
            EXPECT_EQ(word.kind, pc::host::ScriptWord::Kind::key);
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
        {0x1E61, "a"},     {0x3920, "space"},        {0x2822, "\""},
        {0x0423, "\"#\""}, {0x0082, "\"\xC3\xA9\""}, // é, beyond ASCII: quoted UTF-8
    };
    for (const auto& c : cases) {
        const std::string word = pc::host::record_word(c.key);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(script_keys(word), std::vector<uint16_t>{c.key}) << word;
    }
    EXPECT_EQ(pc::host::record_word(0x0000), ""); // Ctrl-Break: no word gives it
}

TEST(WindowRecord, FileReplaysAsTheSameKeysWithNotesAsComments) {
    test::TempDir dir;
    const std::string path = (dir / "session.keys").string();
    const std::vector<uint16_t> keys = {0x3F00, 0x3B00, 0x1352, 0x2822, 0x0423,
                                        0x0082, 0x1C0D, 0x4D36, 0x5133, 0x4400};
    {
        auto record = pc::host::KeyRecord::create(path);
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

TEST(WindowRecord, UnwritableFileIsRefusedByName) {
    test::TempDir dir;
    const std::string path = (dir / "no such folder" / "session.keys").string();
    const auto record = pc::host::KeyRecord::create(path);
    ASSERT_FALSE(record.ok());
    EXPECT_NE(record.error().find(path), std::string::npos) << record.error();
    EXPECT_NE(record.error().find("No such file or directory"), std::string::npos);
}

} // namespace
