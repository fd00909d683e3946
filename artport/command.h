// What each of artport's commands is given by the command line, the checks of the values the
// commands share, and the commands themselves, each in its own file and each a row of the
// table in command_line.cpp.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"

namespace artport {

// The words after the command word: the names in their order, and the options, each one the
// command's row names and, where it takes a value, given a value that is not empty.
struct Parsed {
    std::string command; // the command word
    // Where the names a command finds inside its files (a list of cuts) stand: a build list's
    // folder, or empty for the working folder.
    std::string folder;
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

// Appends "artport: " and the message as a line to err; returns the status.
inline int report(std::string& err, const std::string& message, int status = 1) {
    err += "artport: " + message + '\n';
    return status;
}

// Appends why the command line does not make sense and the pointer to --help; returns 2.
int usage(std::string& err, const std::string& why);

// The whole number the text is, and nothing besides.
std::optional<int> number_of(const std::string& text);

// Whether a command must be given --mode.
enum class ModeNeed { required, optional };

// The mode option's value as one of the modes allowed, 0 when it is not given and optional;
// nothing (and a message) otherwise.
std::optional<int> mode_option(const Parsed& parsed, ModeNeed need, std::string& why);

// The files a command line names, as a build list sees them: what the command reads and what it
// writes, with the files it reads or writes beside them.
struct FileRoles {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::vector<std::string> optional_inputs; // read when they are there
};

// Where a file word of a command line stands: the name it is given in the line's own folder.
using Place = std::function<std::string(const std::string&)>;

// A command's files: puts each of its file words in place (in `parsed` itself, so that the
// command reads and writes them there) and says of each whether it is read or written. Words
// that are missing are left for the command's own check to refuse.
using FileWords = void (*)(Parsed& parsed, const Place& place, FileRoles& roles);

void pcx_files(Parsed& parsed, const Place& place, FileRoles& roles);
void sprite_files(Parsed& parsed, const Place& place, FileRoles& roles);
void png_files(Parsed& parsed, const Place& place, FileRoles& roles);
void info_files(Parsed& parsed, const Place& place, FileRoles& roles);
void cut_files(Parsed& parsed, const Place& place, FileRoles& roles);
void sheet_files(Parsed& parsed, const Place& place, FileRoles& roles);
void unsheet_files(Parsed& parsed, const Place& place, FileRoles& roles);
void export_files(Parsed& parsed, const Place& place, FileRoles& roles);
void font_files(Parsed& parsed, const Place& place, FileRoles& roles);
void palette_files(Parsed& parsed, const Place& place, FileRoles& roles);

// A command line taken apart by the table, to run later: a build takes every line of its list
// apart before it runs any (getopt's scan is the whole process's) and runs them in threads.
struct PreparedCommand {
    Parsed parsed;
    int (*run)(const Parsed& parsed, Output& output) = nullptr;
    FileWords files = nullptr; // none: the command cannot be a line of a build list
};

// The words after "artport" as the table takes them, or why they make no sense.
common::Result<PreparedCommand, std::string> prepare_command(const std::vector<std::string>& words);

// The commands: each checks what its names and values mean and runs, returning the exit status.
int run_pcx(const Parsed& parsed, Output& output);
int run_sprite(const Parsed& parsed, Output& output);
int run_png(const Parsed& parsed, Output& output);
int run_info(const Parsed& parsed, Output& output);
int run_cut(const Parsed& parsed, Output& output);
int run_sheet(const Parsed& parsed, Output& output);
int run_unsheet(const Parsed& parsed, Output& output);
int run_build(const Parsed& parsed, Output& output);
int run_export(const Parsed& parsed, Output& output);
int run_font(const Parsed& parsed, Output& output);
int run_palette(const Parsed& parsed, Output& output);

} // namespace artport
