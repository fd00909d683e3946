// Reads and writes the text palettes a line at a time: every fault names the file and the
// line, and shows the line itself (shortened, unprintable bytes as "?"), so that a file that is
// not what its extension says is told apart from one with a slip in it.
#include "artport/palettes/text_palettes.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <vector>

#include "artport/text_fields.h"

namespace artport {

namespace {

// Parses and produces three line-based palette formats on a shared set of helpers. A parser splits
// the text into numbered lines, checks the first line where the format has a fixed one, then turns
// each remaining line that holds a colour into an Rgb, returning at the first fault. The decimal
// formats share colour_of_words, while the hexadecimal one decodes its digits itself. The writers
// put out the same layouts, with levels_text formatting the three levels. Lines and words are
// views into the caller's text, which has to outlive them.
constexpr int LEVEL_MAX = 255;
constexpr std::size_t MOST_COLOURS = 256; // what a count line of a .pal may say
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

struct Line {
    std::size_t number; // from 1
    // Points into the text given to lines_of and owns nothing.
    std::string_view text;
};

// The lines of the text, each without its LF or CRLF; a last line without an end counts too. A
// byte-order mark that an editor put before the first line is not part of it.
std::vector<Line> lines_of(std::string_view text) {
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
    }
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // `next` skips the LF while `end` stops before it. For "a\nb" the first pass has end 1 and
        // next 2, the second has both at 3, which ends the loop. "a\n" gives one line, not a
        // second empty one, and an empty text gives none.
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Blank lines are kept and numbered, so that the number in a message agrees with what an
        // editor shows.
        lines.push_back({lines.size() + 1, line});
        start = next;
    }
    return lines;
}

bool is_space(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The words of a line, split at spaces and tabs.
std::vector<std::string_view> words_of(std::string_view text) {
    return fields_of(text, is_space);
}

std::string at_line(const std::string& name, const Line& line) {
    return name + ": line " + std::to_string(line.number) + ": ";
}

// A word of decimal digits as its number, at most `most` + 1 (a larger number stops there);
// none when it is not all digits.
std::optional<std::size_t> whole_number(std::string_view word, std::size_t most) {
    if (word.empty()) {
        return std::nullopt;
    }
    std::size_t value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Clamping at each digit keeps the value from overflowing however long the word is. With
        // `most` 255, "300" goes 3, 30, 256, and further digits leave it at 256. The caller
        // therefore sees "too large" as a value above `most`, apart from "not a number".
        value = std::min(value * 10 + static_cast<std::size_t>(c - '0'), most + 1);
    }
    return value;
}

// Red, green and blue from the line's first three words, or why not.
common::Result<Rgb, std::string> colour_of_words(const std::string& name, const Line& line,
                                                 const std::vector<std::string_view>& words,
                                                 const std::string& expected) {
    // Words after the third are ignored here, which lets a GIMP line carry a colour name; a format
    // without names has to refuse them before calling.
    if (words.size() < 3) {
        return common::fail(at_line(name, line) + shown(line.text) + " is not " + expected);
    }
    uint8_t levels[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = whole_number(words[i], LEVEL_MAX);
        if (!value) {
            return common::fail(at_line(name, line) + shown(line.text) + " is not " + expected);
        }
        if (*value > LEVEL_MAX) {
            // Shows the word as written, since the parsed value was clamped to 256 and no longer
            // says what the file had.
            return common::fail(at_line(name, line) + shown(words[i]) +
                                " is more than 255, the most of red, green or blue");
        }
        levels[i] = static_cast<uint8_t>(*value);
    }
    return Rgb{levels[0], levels[1], levels[2]};
}

bool starts_with(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// A fault of the first line when it is not the form's own: none when it is.
std::optional<std::string> first_line_fault(const std::string& name, const std::vector<Line>& lines,
                                            std::string_view first, const char* form) {
    // The match is exact in letter case, but spaces and tabs around the line are allowed. The
    // empty check comes first because lines[0] does not exist for an empty text.
    if (!lines.empty() && trimmed(lines[0].text) == first) {
        return std::nullopt;
    }
    return name + ": line 1: " +
           (lines.empty() ? std::string("the file is empty")
                          : shown(lines[0].text) + " is not \"" + std::string(first) + "\"") +
           ": not a " + form;
}

// A title as one line of text: its control bytes as "?".
std::string one_line(const std::string& title) {
    std::string out = title;
    for (char& c : out) {
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would be
        // negative, count as below 0x20 and be replaced. A line break has to go because the rest
        // of the title would otherwise be read back as a line of its own.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return out;
}

std::string levels_text(const Rgb& c, const char* format) {
    // The longest result is the 11 characters of "%3d %3d %3d" and its terminating zero, so 16
    // bytes are enough; a longer format needs a larger buffer.
    char text[16];
    std::snprintf(text, sizeof text, format, c.r, c.g, c.b);
    return text;
}

} // namespace

common::Result<Palette, std::string> parse_gimp_palette(const std::string& name,
                                                        std::string_view text) {
    const std::vector<Line> lines = lines_of(text);
    if (const auto fault = first_line_fault(name, lines, "GIMP Palette", "GIMP palette")) {
        return common::fail(*fault);
    }
    Palette colours;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view body = trimmed(lines[i].text);
        // Header lines are skipped wherever they stand, not only before the first colour. The test
        // uses the trimmed body, so indented comments are skipped too.
        if (body.empty() || body.front() == '#' || starts_with(body, "Name:") ||
            starts_with(body, "Columns:")) {
            continue;
        }
        const auto colour = colour_of_words(name, lines[i], words_of(body),
                                            "a colour: red, green and blue (0 to 255) and a name");
        if (!colour) {
            return common::fail(colour.error());
        }
        colours.push_back(colour.value());
    }
    return colours;
}

std::string gimp_palette_text(const Palette& colours, const std::string& title) {
    std::string text = "GIMP Palette\nName: " + one_line(title) + "\nColumns: 16\n#\n";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Levels are padded to three places, so 255,0,7 as the first colour becomes "255   0   7",
        // a tab and "Index 0". The numbering starts at 0, as the pixels' colour numbers do.
        text += levels_text(colours[i], "%3d %3d %3d") + "\tIndex " + std::to_string(i) + '\n';
    }
    return text;
}

common::Result<Palette, std::string> parse_jasc_palette(const std::string& name,
                                                        std::string_view text) {
    const std::vector<Line> lines = lines_of(text);
    if (const auto fault = first_line_fault(name, lines, "JASC-PAL", "JASC palette")) {
        return common::fail(*fault);
    }
    // Guards the reads of lines[1] and lines[2] below.
    if (lines.size() < 3) {
        return common::fail(name + ": ends after line " + std::to_string(lines.size()) +
                            ": a JASC palette has its version and its number of colours next");
    }
    if (trimmed(lines[1].text) != "0100") {
        return common::fail(at_line(name, lines[1]) + shown(lines[1].text) +
                            " is not the version \"0100\"");
    }
    const auto count = whole_number(trimmed(lines[2].text), MOST_COLOURS);
    if (!count) {
        return common::fail(at_line(name, lines[2]) + shown(lines[2].text) +
                            " is not the number of colours");
    }
    if (*count > MOST_COLOURS) {
        // The file's own text is shown because a count such as 1000 has been clamped to 257 by
        // whole_number.
        return common::fail(at_line(name, lines[2]) + shown(trimmed(lines[2].text)) +
                            " colours, more than the 256 a palette file holds");
    }
    Palette colours;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::string_view body = trimmed(lines[i].text);
        if (body.empty()) {
            continue;
        }
        // Tested before the line is parsed, so whatever stands after the last expected colour is
        // reported as one too many, not as a malformed colour.
        if (colours.size() == *count) {
            return common::fail(at_line(name, lines[i]) + "a colour after the " +
                                std::to_string(*count) + " that line 3 says");
        }
        const auto words = words_of(body);
        const std::string expected = "a colour: red, green and blue (0 to 255)";
        // This format has no colour names, so a fourth word is a fault here, although
        // colour_of_words would let it pass.
        if (words.size() > 3) {
            return common::fail(at_line(name, lines[i]) + shown(lines[i].text) + " is not " +
                                expected);
        }
        const auto colour = colour_of_words(name, lines[i], words, expected);
        if (!colour) {
            return common::fail(colour.error());
        }
        colours.push_back(colour.value());
    }
    // Only a shortage can be left at this point, as the loop has already refused a surplus.
    if (colours.size() < *count) {
        return common::fail(name + ": line 3 says " + std::to_string(*count) +
                            " colours, the file holds " + std::to_string(colours.size()));
    }
    return colours;
}

std::string jasc_palette_text(const Palette& colours) {
    std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(colours.size()) + "\r\n";
    for (const Rgb& c : colours) {
        text += levels_text(c, "%d %d %d") + "\r\n";
    }
    return text;
}

common::Result<Palette, std::string> parse_hex_palette(const std::string& name,
                                                       std::string_view text) {
    Palette colours;
    for (const Line& line : lines_of(text)) {
        std::string_view body = trimmed(line.text);
        if (body.empty()) {
            continue;
        }
        // Drops a single "#", with no space allowed after it. Unlike in a .gpl, a "#" does not
        // begin a comment, so a line of remarks fails the six-digit test.
        if (body.front() == '#') {
            body.remove_prefix(1);
        }
        unsigned value = 0;
        bool digits = body.size() == 6;
        // The loop does not start on a wrong length and stops at the first bad digit, so `value`
        // holds at most six digits, 24 bits.
        for (std::size_t i = 0; digits && i < body.size(); ++i) {
            const char c = body[i];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            digits = digit >= 0;
            value = value * 16 + static_cast<unsigned>(digits ? digit : 0);
        }
        if (!digits) {
            return common::fail(at_line(name, line) + shown(line.text) +
                                " is not a colour of six hexadecimal digits, RRGGBB");
        }
        // The casts keep the low eight bits of each shift: "1a2B3c" is 0x1A2B3C, which gives 26,
        // 43 and 60.
        colours.push_back(Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value)});
    }
    return colours;
}

std::string hex_palette_text(const Palette& colours) {
    std::string text;
    for (const Rgb& c : colours) {
        // Two places with a leading zero keep each line at the six digits the reader asks for:
        // 10,0,255 becomes "0a00ff".
        text += levels_text(c, "%02x%02x%02x") + '\n';
    }
    return text;
}

} // namespace artport
