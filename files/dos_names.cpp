// Resolving DOS names part by part against the folders that exist.
#include "files/dos_names.h"

#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace files {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

char fold_case(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Byte by byte, so accented letters and other bytes outside a to z must be equal as they are.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (fold_case(a[i]) != fold_case(b[i])) {
            return false;
        }
    }
    return true;
}

// lstat does not follow a symbolic link, so a dangling link still counts as an entry of that name.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The parts are views into name and are valid only as long as its characters are. "\ART\\a.pcx"
// gives "ART" and "a.pcx"; the leading separator is left for the caller to notice.
std::vector<std::string_view> split_dos_name(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one past the last character, so that the end of the name closes the last part as a
    // separator would.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || is_separator(name[i])) {
            if (i > start) {
                parts.push_back(name.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

// The least entry of `folder` whose name equals `part` in any letter case.
std::optional<std::string> least_case_match(const std::string& folder, std::string_view part) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    // A folder that is missing or cannot be read simply has no match, and the caller keeps the
    // part as typed.
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate = entry->d_name;
        // Bytes compare as unsigned, so capitals come first: of "a.pcx" and "A.PCX" the second is
        // taken.
        if (same_ignoring_case(candidate, part) && (!found || candidate < *found)) {
            found = std::string(candidate);
        }
    }
    ::closedir(dir);
    return found;
}

// `folder` joined with `part`: "" is the current folder, "/" the root.
std::string join(const std::string& folder, std::string_view part) {
    if (folder.empty()) {
        return std::string(part);
    }
    return folder.back() == '/' ? folder + std::string(part) : folder + "/" + std::string(part);
}

} // namespace

std::string resolve_dos_name(std::string_view name) {
    const bool absolute = !name.empty() && is_separator(name.front());
    std::string path = absolute ? "/" : "";
    for (const std::string_view part : split_dos_name(name)) {
        const std::string exact = join(path, part);
        // "." and ".." go through as they stand, without a look in the folder.
        if (part == "." || part == ".." || exists(exact)) {
            path = exact;
        } else if (const auto match = least_case_match(path, part)) {
            // The next part is looked up under the entry's real name, so one folder typed in the
            // wrong case does not spoil the rest.
            path = join(path, *match);
        } else {
            // Once a folder is missing, the parts after it find nothing either and also stay as
            // typed.
            path = exact;
        }
    }
    return path.empty() ? std::string(name) : path;
}

} // namespace files
