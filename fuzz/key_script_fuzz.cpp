// The key script parser on arbitrary text: it never reads outside the script, and every key it
// gives has a script word (as a recording writes it) that reads back as that same key alone.
//
// Input: the script.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/key_script.h"
#include "host/window/window_record.h"

namespace {

using host::ScriptWord;

// Every key a script gives can be recorded: the window's record of it replays it.
void check_word_reads_back(uint16_t key) {
    const std::string word = host::record_word(key);
    fuzz::check(!word.empty(), "a key the script gives has no word to record it by");
    const auto again = host::parse_key_script(word);
    fuzz::check(again.ok(), "a key's own word is refused");
    fuzz::check(again.value().size() == 1 && again.value()[0].kind == ScriptWord::Kind::key &&
                    again.value()[0].key == key,
                "a key's own word reads back as another key");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    const auto words = host::parse_key_script(script);
    if (!words) {
        fuzz::check(!words.error().empty(), "a refusal without a message");
        return 0;
    }
    for (const ScriptWord& word : words.value()) {
        if (word.kind == ScriptWord::Kind::key) {
            check_word_reads_back(word.key);
        }
    }
    return 0;
}
