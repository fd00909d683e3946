// The key script of the headless runner: keys to hand to the program and words that dump the
// display (shot, shot43, text, attr, state) when the program next waits for a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace host {

// The most bytes a key script may have (16 MB): a session typed by hand is a few kilobytes,
// and a script read from a file or standard input is refused past this, before it is parsed.
constexpr std::size_t KEY_SCRIPT_MAX_BYTES = 16 * 1024 * 1024;

// The refusal of a script larger than KEY_SCRIPT_MAX_BYTES, naming `file`; an empty name
// stands for a script given inline or on the standard input ("the key script").
std::string key_script_too_large(const std::string& file);

// One word of a parsed script, four bytes: a key, or a dump word whose file the KeyScript
// keeps apart (the n-th dump word's file is KeyScript::file(n)).
struct ScriptWord {
    enum class Kind : uint8_t { key, shot, shot_4_3, text, attr, state };
    Kind kind = Kind::key;
    uint16_t key = 0; // for a key: scan code and character code; 0 for a dump word
};
static_assert(sizeof(ScriptWord) == 4);

// A parsed script: its words in order, read like a vector of ScriptWord, and the files of its
// dump words, in the order of those words, in one block of text.
class KeyScript {
public:
    using const_iterator = std::vector<ScriptWord>::const_iterator;

    void add_key(uint16_t key);
    void add_dump(ScriptWord::Kind kind, std::string_view file);

    std::size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    const ScriptWord& operator[](std::size_t i) const { return words_[i]; }
    const_iterator begin() const { return words_.begin(); }
    const_iterator end() const { return words_.end(); }

    // The file of the dump word `dump` (counting the dump words only, from 0).
    std::string_view file(std::size_t dump) const;
    std::size_t dump_count() const { return file_ends_.size(); }

    // The bytes the parsed script holds on the heap (its capacity, not only what is used).
    std::size_t bytes_held() const;
    // Gives back what the vectors took beyond their size while growing.
    void shrink_to_fit();

private:
    std::vector<ScriptWord> words_;
    std::string files_;               // the dump words' files one after another
    std::vector<uint32_t> file_ends_; // where each file ends in files_
};

// Splits a script into its words: white space between words, '#' to the end of the line a
// comment, a '"' at the start of a word opens a quoted text that runs to the next '"' on the
// same line and types each character between them, blanks included (`Quote` types the quote
// itself). The script must be UTF-8 (checked strictly, as a whole, first: the error names the
// offset from 0 of the first byte of the broken sequence) and at most KEY_SCRIPT_MAX_BYTES.
// A byte-order mark at the very start is passed over; anywhere else it is part of a word. An
// unknown word gives an error that names it, each invisible character in it as <U+XXXX>.
common::Result<KeyScript, std::string> parse_key_script(std::string_view script);

} // namespace host
