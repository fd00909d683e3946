// The options `artport sheet` and `artport unsheet` share, read the same way by both so that
// a sheet is cut up with the gap it was drawn with; `artport font` reads its numbers alike.
#pragma once

#include <optional>
#include <string>

#include "artport/command.h"

namespace artport {

// The gap between cells when --gap is not given.
constexpr int DEFAULT_SHEET_GAP = 1;

// The value of the whole-number option `name`, at least `least`; `fallback` when it is not
// given; nothing, and why on `why`, when it is not such a number.
std::optional<int> whole_option(const Parsed& parsed, const std::string& name, int least,
                                int fallback, std::string& why);

// --gap: 0 or more pixels, DEFAULT_SHEET_GAP when not given.
std::optional<int> gap_option(const Parsed& parsed, std::string& why);

} // namespace artport
