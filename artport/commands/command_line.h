// artport's command line: the command word, its files and its options, and the help.
#pragma once

#include <functional>
#include <string>

namespace artport {

// Runs the command the arguments name (argv[0] is the program) and returns the exit status:
// the command's own, or 2 for a command line that does not make sense (with a line saying
// why appended to err). --help appends the manual to out. `file_done`, when given, is called
// after each file `info` describes, so that a caller can pass on what each file gave in turn.
int run_artport(int argc, const char* const* argv, std::string& out, std::string& err,
                const std::function<void()>& file_done = {});

// The table of commands as JSON, in the order of the help, for a front end that builds its
// fields from it: [{"name", "usage", "help", "options": [{"name", "takesValue"}]}], usage being
// the paragraph's command lines (a line continued on the next joined to it) and help the rest of
// the paragraph, each line without its indent.
std::string command_table_json();

} // namespace artport
