// Escapes names the way both make and ninja read them back.
#include "artport/build/depfile.h"

namespace artport {

namespace {

// What a letter of a name stands as in the file, or nothing when it cannot.
const char* unreadable(char c) {
    switch (c) {
    case '\n':
        return "a line end";
    case '\r':
        return "a carriage return";
    case '\t':
        return "a tab";
    case ':':
        return "a colon";
    case '\\':
        return "a backslash";
    case '%':
        return "a '%'";
    default:
        return nullptr;
    }
}

common::Result<std::string, std::string> escaped(const std::string& name) {
    std::string text;
    for (const char c : name) {
        if (const char* what = unreadable(c)) {
            return common::fail(name + " holds " + what +
                                ", which a make-style dependency file cannot name");
        }
        text += c == ' ' ? "\\ " : c == '#' ? "\\#" : c == '$' ? "$$" : std::string(1, c);
    }
    return text;
}

common::Result<void, std::string> add_names(const std::vector<std::string>& names,
                                            std::string& text) {
    for (const std::string& name : names) {
        auto written = escaped(name);
        if (!written) {
            return common::fail(written.error());
        }
        text += ' ' + written.value();
    }
    return {};
}

} // namespace

common::Result<std::string, std::string> dependency_text(const std::vector<DependencyRule>& rules) {
    std::string text;
    for (const DependencyRule& rule : rules) {
        if (rule.targets.empty()) {
            continue; // a line that writes nothing makes nothing for make to know of
        }
        std::string line;
        if (auto added = add_names(rule.targets, line); !added) {
            return common::fail(added.error());
        }
        line = line.substr(1) + ":";
        if (auto added = add_names(rule.prerequisites, line); !added) {
            return common::fail(added.error());
        }
        text += line + '\n';
    }
    return text;
}

} // namespace artport
