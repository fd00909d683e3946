// Reading a key script into keys and dump commands.
#include "host/key_script.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

#include "host/key_names.h"
#include "pc/ascii.h"
#include "pc/cp437.h"

namespace host {

namespace {

// The longest piece of a word or text an error message shows.
constexpr std::size_t SHOWN_BYTES = 60;

// U+FEFF in UTF-8.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// A word of the script, or a text in quotes, which is typed as it stands.
enum class TokenKind : uint8_t { word, quoted_text };

struct Token {
    std::string_view text; // a quoted text without its quotes
    TokenKind kind = TokenKind::word;
};

bool is_space(char c) {
    return pc::ascii::is_space(static_cast<unsigned char>(c));
}

// The code point of the UTF-8 character (already checked) at the start of `text`, and in
// `used` its length.
char32_t code_point(std::string_view text, std::size_t& used) {
    const auto lead = static_cast<unsigned char>(text[0]);
    used = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t code = used == 1 ? lead : lead & (0x7F >> used);
    for (std::size_t k = 1; k < used; ++k) {
        code = (code << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    }
    return code;
}

// The characters a terminal shows as nothing, as a blank or not at all as themselves: the
// control characters, the spaces other than the plain one, and the marks that only steer
// other characters (joiners, direction marks, the byte-order mark, variation selectors).
bool is_invisible(char32_t c) {
    constexpr std::pair<char32_t, char32_t> RANGES[] = {
        {0x0000, 0x001F},   {0x007F, 0x00A0}, {0x00AD, 0x00AD},   {0x034F, 0x034F},
        {0x061C, 0x061C},   {0x115F, 0x1160}, {0x1680, 0x1680},   {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x2000, 0x200F}, {0x2028, 0x202F},   {0x205F, 0x206F},
        {0x3000, 0x3000},   {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    return std::any_of(std::begin(RANGES), std::end(RANGES),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

// `text` (UTF-8, already checked) for an error message: a long one is cut (at a character's
// start) and marked so, and each invisible character is written as <U+XXXX>, so that a word
// that looks right on the screen shows what makes it wrong. `marked` tells whether any was.
std::string shown(std::string_view text, bool& marked) {
    std::size_t cut = text.size();
    if (text.size() > SHOWN_BYTES) {
        cut = SHOWN_BYTES;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
    }
    std::string out;
    for (std::size_t i = 0; i < cut;) {
        std::size_t used = 0;
        const char32_t c = code_point(text.substr(i), used);
        if (is_invisible(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
            out += code;
            marked = true;
        } else {
            out.append(text.substr(i, used));
        }
        i += used;
    }
    return cut < text.size() ? out + "..." : out;
}

// An error message ending in `text` as shown(), with a note on the marks when it has any.
std::string showing(const std::string& message, std::string_view text,
                    const std::string& after = "") {
    bool marked = false;
    std::string out = message + shown(text, marked) + after;
    if (marked) {
        out += " (<U+XXXX> stands for an invisible character)";
    }
    return out;
}

// The offset of the first byte of the first sequence in `text` that is not UTF-8 as RFC 3629
// has it (no overlong forms, no surrogates, nothing above U+10FFFF, every continuation byte
// 10xxxxxx), or npos when the whole text is UTF-8.
std::size_t first_invalid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence, and the range its second byte must be in: the ranges
        // narrower than 80h-BFh are what keep out overlong forms, surrogates and code points
        // above U+10FFFF.
        std::size_t length = 0;
        unsigned low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead == 0xE0) {
            length = 3;
            low = 0xA0;
        } else if (lead == 0xED) {
            length = 3;
            high = 0x9F;
        } else if (lead >= 0xE1 && lead <= 0xEF) {
            length = 3;
        } else if (lead == 0xF0) {
            length = 4;
            low = 0x90;
        } else if (lead == 0xF4) {
            length = 4;
            high = 0x8F;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            length = 4;
        } else {
            return i; // a continuation byte alone, C0h, C1h or F5h-FFh
        }
        if (text.size() - i < length) {
            return i;
        }
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) {
            return i;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return i;
            }
        }
        i += length;
    }
    return std::string_view::npos;
}

// The words of a script one at a time, leaving out white space and comments.
class Tokens {
public:
    explicit Tokens(std::string_view script) : script_(script) {}

    // The next word or quoted text; none at the end of the script. A quoted text whose line
    // ends before its closing quote is an error.
    common::Result<std::optional<Token>, std::string> next() {
        while (at_ < script_.size()) {
            const char c = script_[at_];
            if (is_space(c)) {
                ++at_;
            } else if (c == '#') {
                skip_to_line_end();
            } else if (c == '"') {
                return quoted();
            } else {
                const std::size_t start = at_;
                while (at_ < script_.size() && !is_space(script_[at_])) {
                    ++at_;
                }
                return std::optional<Token>(
                    Token{script_.substr(start, at_ - start), TokenKind::word});
            }
        }
        return std::optional<Token>();
    }

private:
    void skip_to_line_end() {
        const std::size_t end = script_.find('\n', at_);
        at_ = end == std::string_view::npos ? script_.size() : end;
    }

    // The text between the quote at at_ and the next one. A line end inside could not be
    // typed anyway, so a quote left open is reported at the end of its own line.
    common::Result<std::optional<Token>, std::string> quoted() {
        const std::size_t open = at_;
        const std::size_t close = script_.find_first_of("\"\n", open + 1);
        if (close == std::string_view::npos || script_[close] == '\n') {
            std::string_view rest = script_.substr(open, close - open);
            while (!rest.empty() && is_space(rest.back())) {
                rest.remove_suffix(1);
            }
            return common::fail(showing("unterminated quoted text in the key script: ", rest));
        }
        at_ = close + 1;
        return std::optional<Token>(
            Token{script_.substr(open + 1, close - open - 1), TokenKind::quoted_text});
    }

    std::string_view script_;
    std::size_t at_ = 0;
};

// The key that types the character at the start of `text` (UTF-8, already checked), and in
// `used` its length: ASCII, or a character of code page 437. None for another character.
std::optional<uint16_t> typed_character(std::string_view text, std::size_t& used) {
    const char32_t code = code_point(text, used);
    if (code < 0x80) {
        return typed_key(static_cast<uint8_t>(code));
    }
    const auto byte = pc::unicode_to_cp437(code);
    if (!byte) {
        return std::nullopt;
    }
    return typed_key(*byte);
}

// Adds a key for each character of text; false when one has no key.
bool add_typed(KeyScript& script, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t used = 0;
        const auto key = typed_character(text.substr(i), used);
        if (!key) {
            return false;
        }
        script.add_key(*key);
        i += used;
    }
    return true;
}

// The one key a word of one character types.
std::optional<uint16_t> single_character(std::string_view word) {
    std::size_t used = 0;
    const auto key = typed_character(word, used);
    return key && used == word.size() ? key : std::nullopt;
}

// `Quote`, in any letter case: the quote character, which a word cannot begin with.
bool is_quote_name(std::string_view word) {
    constexpr std::string_view NAME = "quote";
    return word.size() == NAME.size() &&
           std::equal(word.begin(), word.end(), NAME.begin(), [](char a, char b) {
               return pc::ascii::to_lower(static_cast<unsigned char>(a)) == b;
           });
}

std::optional<ScriptWord::Kind> dump_kind(std::string_view word) {
    if (word == "shot") {
        return ScriptWord::Kind::shot;
    }
    if (word == "shot43") {
        return ScriptWord::Kind::shot_4_3;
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

std::string key_script_too_large(const std::string& file) {
    return "the key script " + (file.empty() ? std::string() : file + " ") + "is larger than " +
           std::to_string(KEY_SCRIPT_MAX_BYTES / (1024 * 1024)) + " MB (" +
           std::to_string(KEY_SCRIPT_MAX_BYTES) + " bytes), the most a key script may have";
}

void KeyScript::add_key(uint16_t key) {
    words_.push_back({ScriptWord::Kind::key, key});
}

void KeyScript::add_dump(ScriptWord::Kind kind, std::string_view file) {
    words_.push_back({kind, 0});
    files_.append(file);
    // A script is at most KEY_SCRIPT_MAX_BYTES, so its files' ends fit in 32 bits.
    file_ends_.push_back(static_cast<uint32_t>(files_.size()));
}

std::string_view KeyScript::file(std::size_t dump) const {
    const std::size_t start = dump == 0 ? 0 : file_ends_[dump - 1];
    return std::string_view(files_).substr(start, file_ends_[dump] - start);
}

std::size_t KeyScript::bytes_held() const {
    return words_.capacity() * sizeof(ScriptWord) + files_.capacity() +
           file_ends_.capacity() * sizeof(uint32_t);
}

void KeyScript::shrink_to_fit() {
    words_.shrink_to_fit();
    files_.shrink_to_fit();
    file_ends_.shrink_to_fit();
}

common::Result<KeyScript, std::string> parse_key_script(std::string_view script) {
    if (script.size() > KEY_SCRIPT_MAX_BYTES) {
        return common::fail(key_script_too_large(""));
    }
    if (const std::size_t bad = first_invalid_utf8(script); bad != std::string_view::npos) {
        return common::fail("invalid UTF-8 at byte " + std::to_string(bad) + " of the key script");
    }
    // Editors on some systems begin a UTF-8 file with a byte-order mark; there, and only there,
    // it says nothing about the keys. Anywhere else it is part of a word.
    if (script.starts_with(BYTE_ORDER_MARK)) {
        script.remove_prefix(BYTE_ORDER_MARK.size());
    }
    KeyScript parsed;
    Tokens tokens(script);
    for (;;) {
        auto next = tokens.next();
        if (!next) {
            return common::fail(next.error());
        }
        if (!next.value()) {
            break;
        }
        const Token token = *next.value();
        if (token.kind == TokenKind::quoted_text) {
            if (!add_typed(parsed, token.text)) {
                return common::fail(
                    showing("unknown word in the key script: \"", token.text, "\""));
            }
            continue;
        }
        if (const auto kind = dump_kind(token.text)) {
            auto file = tokens.next();
            if (!file) {
                return common::fail(file.error());
            }
            if (!file.value()) {
                return common::fail("'" + std::string(token.text) +
                                    "' needs a file name in the key script");
            }
            parsed.add_dump(*kind, file.value()->text);
            continue;
        }
        std::optional<uint16_t> key = named_key(token.text);
        if (!key && is_quote_name(token.text)) {
            key = typed_key('"');
        }
        if (!key) {
            key = single_character(token.text);
        }
        if (!key) {
            return common::fail(showing("unknown word in the key script: ", token.text));
        }
        parsed.add_key(*key);
    }
    parsed.shrink_to_fit();
    return parsed;
}

} // namespace host
