// A make-style dependency file: for each line of a build list, its outputs, a colon, then its
// inputs and the list, so that make and ninja know when to call the build again.
#pragma once

#include <string>
#include <vector>

#include "common/result.h"

namespace artport {

struct DependencyRule {
    std::vector<std::string> targets;
    std::vector<std::string> prerequisites;
};

// The file's text, each rule on a line of its own; a blank is written "\ ", '#' "\#" and '$'
// "$$". A name holding what neither make nor ninja can read back (a line end, a tab, a colon,
// a backslash or a '%') is refused, naming it and the letter.
common::Result<std::string, std::string> dependency_text(const std::vector<DependencyRule>& rules);

} // namespace artport
