// Writing the window's keys as a key script.
#include "pc/host/window_record.h"

#include <cerrno>
#include <cstring>

#include "pc/cp437.h"
#include "pc/host/key_names.h"
#include "pc/host/key_script.h"

namespace pc::host {

namespace {

// True when the script reads `word` as exactly the one key.
bool gives_key(const std::string& word, uint16_t key) {
    const auto words = parse_key_script(word);
    return words.ok() && words.value().size() == 1 &&
           words.value()[0].kind == ScriptWord::Kind::key && words.value()[0].key == key;
}

} // namespace

std::string record_word(uint16_t key) {
    std::string word = key_word(key);
    const auto character = static_cast<uint8_t>(key & 0xFF);
    if (word.empty() && character >= 0x80 && key == typed_key(character)) {
        // Beyond ASCII the script takes the character in UTF-8, quoted.
        word = "\"" + cp437_to_utf8(character) + "\"";
    }
    // Checked, so that a record never holds a word that would stop its replay.
    return gives_key(word, key) ? word : std::string();
}

Result<std::unique_ptr<KeyRecord>, std::string> KeyRecord::create(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return fail("cannot write the key record " + path + ": " + std::strerror(errno));
    }
    auto record = std::unique_ptr<KeyRecord>(new KeyRecord(file));
    record->note("keys given in the window; replay with --headless --keys-file " + path);
    return record;
}

void KeyRecord::add(uint16_t key) {
    const std::string word = record_word(key);
    if (word.empty()) {
        char code[8];
        std::snprintf(code, sizeof code, "%04X", key);
        note(std::string("a key no script word gives: ") + code);
        return;
    }
    write_line(word);
}

void KeyRecord::note(const std::string& text) {
    write_line("# " + text);
}

void KeyRecord::write_line(const std::string& line) {
    std::fputs(line.c_str(), file_.get());
    std::fputc('\n', file_.get());
    std::fflush(file_.get());
}

} // namespace pc::host
