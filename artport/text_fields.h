// The fields of a line of text that people write by hand: the runs of characters between
// separators, however many separators stand between them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace artport {

template <class IsSeparator>
std::vector<std::string_view> fields_of(std::string_view line, IsSeparator is_separator) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_separator(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !is_separator(line[i])) {
            ++i;
        }
        if (i > start) {
            fields.push_back(line.substr(start, i - start));
        }
    }
    return fields;
}

// The most characters of a hand-written file's text a message repeats.
constexpr std::size_t SHOWN_CHARACTERS = 40;

// The text as a message may repeat it: at most SHOWN_CHARACTERS, then "...", every byte that
// does not print (a control character, a byte of a terminal's escape) as "?".
inline std::string printable(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < SHOWN_CHARACTERS; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return text.size() > SHOWN_CHARACTERS ? out + "..." : out;
}

// The same in quotes.
inline std::string shown(std::string_view text) {
    return "\"" + printable(text) + "\"";
}

} // namespace artport
