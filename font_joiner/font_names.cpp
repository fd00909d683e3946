// Building the ".PIF" names from the command line and finding them without regard to case.
#include "font_joiner/font_names.h"

#include <algorithm>
#include <system_error>

namespace font_joiner {

namespace fs = std::filesystem;

namespace {

char fold_case(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return fold_case(x) == fold_case(y); });
}

} // namespace

std::optional<std::string> build_font_name(std::string_view argument) {
    if (argument.size() + FONT_EXTENSION.size() + 1 > NAME_BUFFER_SIZE) {
        return std::nullopt;
    }
    std::string name(argument);
    name += FONT_EXTENSION;
    return name;
}

fs::path resolve_font_name(const std::string& name) {
    const fs::path path(name);
    std::error_code error;
    if (fs::exists(path, error)) {
        return path;
    }
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string wanted = path.filename().string();
    std::optional<std::string> found;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string candidate = entry->path().filename().string();
        // Directory order is arbitrary; taking the least match keeps the choice repeatable.
        if (same_ignoring_case(candidate, wanted) && (!found || candidate < *found)) {
            found = candidate;
        }
    }
    return found ? path.parent_path() / *found : path;
}

} // namespace font_joiner
