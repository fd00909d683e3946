// Reads a name pattern's one number and makes the names it stands for.
#include "artport/cutting/name_pattern.h"

#include <cctype>
#include <optional>

namespace artport {

namespace {

// Also keeps the width at 99 or less, so the sum in conversion_at cannot overflow.
constexpr std::size_t MOST_WIDTH_DIGITS = 2;

bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The number's conversion at text[at] (a "%"): its flag and width, and where it ends; nothing
// when it is not "%d" with an optional "0" and a width.
struct Conversion {
    bool zero = false;
    int width = 0;
    std::size_t end = 0;
};

// In "%02d" the 0 sets the flag, the 2 makes the width and the d ends it. "%123d" is refused: the
// loop stops after 12 and finds a 3 where the d must be.
std::optional<Conversion> conversion_at(const std::string& text, std::size_t at) {
    Conversion conversion;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '0') {
        conversion.zero = true;
        ++i;
    }
    const std::size_t digits_from = i;
    while (i < text.size() && is_digit(text[i]) && i - digits_from < MOST_WIDTH_DIGITS) {
        conversion.width = conversion.width * 10 + (text[i] - '0');
        ++i;
    }
    if (i >= text.size() || text[i] != 'd') {
        return std::nullopt;
    }
    conversion.end = i + 1;
    return conversion;
}

} // namespace

common::Result<NamePattern, std::string> parse_name_pattern(const std::string& text) {
    NamePattern pattern;
    // Plain text goes wherever part points: into before until the number is met, into after from
    // then on.
    std::string* part = &pattern.before;
    bool numbered = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            *part += text[i];
            continue;
        }
        // Tested ahead of conversion_at, which would refuse the second "%". A doubled "%" does not
        // count as the number.
        if (i + 1 < text.size() && text[i + 1] == '%') {
            *part += '%';
            ++i;
            continue;
        }
        const auto conversion = conversion_at(text, i);
        if (!conversion) {
            return common::fail("the name pattern " + text + " has a % that is not a number (" +
                                "%d, with an optional 0 and width: %02d)");
        }
        if (numbered) {
            return common::fail("the name pattern " + text + " holds more than one number");
        }
        numbered = true;
        pattern.zero = conversion->zero;
        pattern.width = conversion->width;
        part = &pattern.after;
        // One short of the end because the loop's ++i follows. In "WALK%02d.spe" the "%" is at 4
        // and end is 8, so i becomes 7 and the "." at 8 is read next.
        i = conversion->end - 1;
    }
    if (!numbered) {
        return common::fail("the name pattern " + text + " holds no number (%d, %02d)");
    }
    return pattern;
}

std::string pattern_name(const NamePattern& pattern, int number) {
    std::string digits = std::to_string(number);
    // The width is a minimum: 100 with a width of 2 stays "100". The test also keeps the unsigned
    // subtraction below from wrapping. Padding goes in front of everything, so a negative number
    // would get its zeros before the minus sign.
    if (digits.size() < static_cast<std::size_t>(pattern.width)) {
        digits.insert(0, static_cast<std::size_t>(pattern.width) - digits.size(),
                      pattern.zero ? '0' : ' ');
    }
    return pattern.before + digits + pattern.after;
}

} // namespace artport
