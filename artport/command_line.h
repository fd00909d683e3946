// artport's command line: the command word, its files and its options, and the help.
#pragma once

#include <ostream>

namespace artport {

// Runs the command the arguments name (argv[0] is the program) and returns the exit status:
// the command's own, or 2 for a command line that does not make sense (with a line saying
// why on err). --help prints the manual on out.
int run_artport(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace artport
