// Takes a name pattern apart once, so that naming each piece is putting its number in.
#include "artport/commands/name_pattern.h"

#include <cctype>

namespace artport {

namespace {

// Splits a pattern into the text before its number, the text after it and the number's format, so
// that name_for only has to pad and join. parse walks the text once from left to right and hands
// each "%" that is not doubled to conversion_at, which says where the walk goes on.
bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// What follows a "%" at `at`: the zero flag and the width, up to the "d" that ends them.
struct Conversion {
    bool zero_fill = false;
    int width = 0;
    std::size_t end = 0; // just past the "d"
};

// Expects `at` to be the place of a "%". For "%03d" at 0 it takes the zero flag, then width 3, and
// sets end to 4.
common::Result<Conversion, std::string> conversion_at(std::string_view text, std::size_t at) {
    Conversion conversion;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '0') {
        conversion.zero_fill = true;
        ++i;
    }
    for (; i < text.size() && is_digit(text[i]); ++i) {
        conversion.width = conversion.width * 10 + (text[i] - '0');
        // Tested after each digit, so a long row of digits cannot overflow the int: the width is
        // at most 32 before the next digit, hence at most 329 after it.
        if (conversion.width > NamePattern::MAX_WIDTH) {
            return common::fail("a width of at most " + std::to_string(NamePattern::MAX_WIDTH) +
                                " digits");
        }
    }
    if (i >= text.size() || text[i] != 'd') {
        // substr stops at the end of the text, so a pattern ending in "%5" quotes "%5", while
        // "%5x" is quoted with its wrong letter.
        const std::string_view written = text.substr(at, i + 1 - at);
        return common::fail("\"" + std::string(written) + "\" is no number (%d, %Nd or %0Nd)");
    }
    conversion.end = i + 1;
    return conversion;
}

} // namespace

common::Result<NamePattern, std::string> NamePattern::parse(std::string_view text) {
    const std::string quoted = "the name pattern \"" + std::string(text) + "\" ";
    NamePattern pattern;
    bool numbered = false;
    for (std::size_t i = 0; i < text.size();) {
        std::string& part = numbered ? pattern.after_ : pattern.before_;
        if (text[i] != '%') {
            part += text[i++];
            continue;
        }
        // Must come before conversion_at, which would refuse the second "%" as no number.
        if (i + 1 < text.size() && text[i + 1] == '%') {
            part += '%';
            i += 2;
            continue;
        }
        const auto conversion = conversion_at(text, i);
        if (!conversion) {
            return common::fail(quoted + "has " + conversion.error());
        }
        if (numbered) {
            return common::fail(quoted + "holds more than one number");
        }
        numbered = true;
        pattern.zero_fill_ = conversion.value().zero_fill;
        pattern.width_ = conversion.value().width;
        i = conversion.value().end;
    }
    if (!numbered) {
        return common::fail(quoted + "holds no number (%d, %Nd or %0Nd, as in WALK%02d.spe)");
    }
    return pattern;
}

std::string NamePattern::name_for(int number) const {
    std::string digits = std::to_string(number);
    const std::size_t width = static_cast<std::size_t>(width_);
    if (digits.size() < width) {
        // The fill goes in front of all of the text, which is why the number must be 0 or more:
        // with "%03d", -5 would become "0-5".
        digits.insert(0, width - digits.size(), zero_fill_ ? '0' : ' ');
    }
    return before_ + digits + after_;
}

} // namespace artport
