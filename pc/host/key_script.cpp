// Reading a key script into keys and dump commands.
#include "pc/host/key_script.h"

#include <cctype>
#include <optional>

#include "pc/cp437.h"
#include "pc/host/key_names.h"

namespace pc::host {

namespace {

struct Token {
    std::string text;
    // Keeps quoted text from being read as a command or key name: "shot" in quotes types four
    // letters.
    bool quoted = false;
};

// std::isspace is undefined for negative values, which UTF-8 bytes have where char is signed,
// hence the cast.
bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Splits the script into words and quoted texts, leaving out the comments.
Result<std::vector<Token>, std::string> tokenize(const std::string& script) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < script.size()) {
        if (is_space(script[i])) {
            ++i;
        } else if (script[i] == '#') {
            while (i < script.size() && script[i] != '\n') {
                ++i;
            }
        } else if (script[i] == '"' && i + 1 < script.size() && !is_space(script[i + 1])) {
            // A quote before white space or at the script's end never gets here: it falls through
            // to the plain words, so a lone quote can be typed as a key. There are no escapes; the
            // next quote ends the text, and a '#' inside it is kept.
            const size_t end = script.find('"', i + 1);
            if (end == std::string::npos) {
                return fail(std::string("unterminated quoted text in the key script: ") +
                            script.substr(i));
            }
            tokens.push_back({script.substr(i + 1, end - i - 1), true});
            i = end + 1;
        } else {
            const size_t start = i;
            // Only white space ends a plain word, so a '#' or quote in its middle belongs to it.
            while (i < script.size() && !is_space(script[i])) {
                ++i;
            }
            tokens.push_back({script.substr(start, i - start), false});
        }
    }
    return tokens;
}

// The code page 437 byte of the UTF-8 character at the start of text, and its length.
std::optional<uint8_t> cp437_from_utf8(std::string_view text, size_t& used) {
    // Reads the first byte unchecked, so text must not be empty.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        used = 1;
        return lead;
    }
    // A continuation byte (0x80 to 0xBF) cannot start a character and gives length 0.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() < length) {
        return std::nullopt;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9, length 2 gives mask 0x1F and 3, then
    // (3 << 6) | 0x29 = 0xE9, é.
    char32_t code = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        code = (code << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    }
    used = length;
    // The counter is an int because a uint8_t could never pass 0xFF and end the loop.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (cp437_to_unicode(static_cast<uint8_t>(byte)) == code) {
            return static_cast<uint8_t>(byte);
        }
    }
    return std::nullopt;
}

// One character typed: ASCII, or a character of code page 437 written in UTF-8.
std::optional<std::vector<uint16_t>> typed_keys(const std::string& text) {
    std::vector<uint16_t> keys;
    size_t i = 0;
    while (i < text.size()) {
        size_t used = 0;
        const auto byte = cp437_from_utf8(std::string_view(text).substr(i), used);
        // One character without a code page byte or a key refuses the whole text, so no part of it
        // is typed.
        if (!byte) {
            return std::nullopt;
        }
        const auto key = typed_key(*byte);
        if (!key) {
            return std::nullopt;
        }
        keys.push_back(*key);
        i += used;
    }
    return keys;
}

std::optional<ScriptWord::Kind> dump_kind(const std::string& word) {
    if (word == "shot") {
        return ScriptWord::Kind::shot;
    }
    if (word == "text") {
        return ScriptWord::Kind::text;
    }
    if (word == "attr") {
        return ScriptWord::Kind::attr;
    }
    if (word == "state") {
        return ScriptWord::Kind::state;
    }
    return std::nullopt;
}

} // namespace

Result<std::vector<ScriptWord>, std::string> parse_key_script(const std::string& script) {
    auto tokens = tokenize(script);
    if (!tokens) {
        return fail(tokens.error());
    }
    std::vector<ScriptWord> words;
    const auto& list = tokens.value();
    for (size_t i = 0; i < list.size(); ++i) {
        const Token& token = list[i];
        // Commands are tried first, then key names, then single characters.
        if (!token.quoted) {
            if (const auto kind = dump_kind(token.text)) {
                if (i + 1 == list.size()) {
                    return fail("'" + token.text + "' needs a file name in the key script");
                }
                // The next token is the file name whatever it says, and quotes allow spaces in it.
                // Advancing i keeps it from being read as a word too.
                words.push_back({*kind, 0, list[++i].text});
                continue;
            }
            if (const auto key = named_key(token.text)) {
                words.push_back({ScriptWord::Kind::key, *key, {}});
                continue;
            }
        }
        const auto keys = typed_keys(token.text);
        // The count is of keys, not bytes, so an unquoted é passes while an unquoted ab is
        // refused.
        if (!keys || (!token.quoted && keys->size() != 1)) {
            return fail("unknown word in the key script: " + token.text);
        }
        for (uint16_t key : *keys) {
            words.push_back({ScriptWord::Kind::key, key, {}});
        }
    }
    return words;
}

} // namespace pc::host
