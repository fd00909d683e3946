// The fields of a line of text that people write by hand: the runs of characters between
// separators, however many separators stand between them.
#pragma once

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

} // namespace artport
