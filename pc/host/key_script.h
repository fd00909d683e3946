// The key script of the headless runner: keys to hand to the program and words that dump the
// display (shot, text, attr, state) when the program next waits for a key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/result.h"

namespace pc::host {

struct ScriptWord {
    enum class Kind { key, shot, text, attr, state };
    Kind kind = Kind::key;
    uint16_t key = 0; // for a key: scan code and character code
    std::string file; // for a dump: where it goes
};

// Splits a script into its words: white space between words, '#' to the end of the line a
// comment, "text in double quotes" a key for each character. An unknown word gives an error
// that names it.
Result<std::vector<ScriptWord>, std::string> parse_key_script(const std::string& script);

} // namespace pc::host
