// The names of the files a grid of cuts writes: a pattern holding one printf-style number,
// "WALK%02d.spe" giving WALK01.spe, WALK02.spe and so on.
#pragma once

#include <string>

#include "common/result.h"

namespace artport {

struct NamePattern {
    std::string before; // the text around the number, "%%" already made "%"
    std::string after;
    int width = 0;     // the fewest digits the number takes
    bool zero = false; // padded with zeros rather than spaces
};

// The pattern of the text: exactly one "%d", with an optional zero flag and a width of one or
// two digits ("%02d", "%3d"), and any "%%" as a "%". Otherwise why not, naming the text.
common::Result<NamePattern, std::string> parse_name_pattern(const std::string& text);

// The pattern's name for the number (at least 0).
std::string pattern_name(const NamePattern& pattern, int number);

} // namespace artport
