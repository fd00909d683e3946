// Splits a build list into words. A backslash is an ordinary letter (DOS names use it between
// folders), so a name cannot hold a '"'; nothing in a line is expanded or run.
#include "artport/build/build_list.h"

#include <optional>

namespace artport {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The words of one line (without its end), or why it has none that make sense.
common::Result<std::vector<std::string>, std::string> split_line(std::string_view line) {
    std::vector<std::string> words;
    std::optional<std::string> word; // the word being read, when one has begun
    bool quoted = false;
    for (const char c : line) {
        if (c == '\0') {
            return common::fail(std::string("a NUL byte, which no command line holds"));
        }
        if (quoted) {
            quoted = c != '"';
            if (quoted) {
                *word += c;
            }
        } else if (c == '"') {
            quoted = true;
            word = word.value_or("");
        } else if (is_blank(c)) {
            if (word) {
                words.push_back(std::move(*word));
                word.reset();
            }
        } else if (c == '#' && !word) {
            break;
        } else {
            word = word.value_or("") + c;
        }
    }
    if (quoted) {
        return common::fail(std::string("a quote that is not closed"));
    }
    if (word) {
        words.push_back(std::move(*word));
    }
    return words;
}

bool needs_quotes(const std::string& word) {
    return word.empty() || word[0] == '#' || word.find_first_of(" \t\r") != std::string::npos;
}

} // namespace

common::Result<std::vector<ListLine>, std::string> split_list(std::string_view text) {
    std::vector<ListLine> lines;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        auto words = split_line(line);
        if (!words) {
            return common::fail(std::to_string(number) + ": " + words.error());
        }
        if (!words.value().empty()) {
            lines.push_back({number, std::move(words.value())});
        }
    }
    return lines;
}

std::string list_line_text(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + (needs_quotes(word) ? '"' + word + '"' : word);
    }
    return text;
}

} // namespace artport
