// What each of artport's commands is given by the command line, the checks of the values the
// commands share, and the commands themselves, each in its own file and each a row of the
// table in command_line.cpp.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace artport {

// The words after the command word: the names in their order, and the options, each one the
// command's row names and, where it takes a value, given a value that is not empty.
struct Parsed {
    std::string command; // the command word
    std::vector<std::string> names;
    std::map<std::string, std::string> options; // the last value given; a flag has ""

    // The option's value, or "" when it was not given.
    std::string value(const std::string& name) const {
        const auto found = options.find(name);
        return found == options.end() ? std::string() : found->second;
    }
    bool has(const std::string& name) const { return options.count(name) > 0; }
};

// Where a command's report and errors go; `file_done`, when set, passes on what each file gave.
struct Output {
    std::string& out;
    std::string& err;
    const std::function<void()>& file_done;
};

// Appends why the command line does not make sense and the pointer to --help; returns 2.
int usage(std::string& err, const std::string& why);

// The whole number the text is, and nothing besides.
std::optional<int> number_of(const std::string& text);

// Whether a command must be given --mode.
enum class ModeNeed { required, optional };

// The mode option's value as one of the modes allowed, 0 when it is not given and optional;
// nothing (and a message) otherwise.
std::optional<int> mode_option(const Parsed& parsed, ModeNeed need, std::string& why);

// The commands: each checks what its names and values mean and runs, returning the exit status.
int run_pcx(const Parsed& parsed, Output& output);
int run_sprite(const Parsed& parsed, Output& output);
int run_png(const Parsed& parsed, Output& output);
int run_info(const Parsed& parsed, Output& output);
int run_export(const Parsed& parsed, Output& output);

} // namespace artport
