// KERNWELD: joins three 96-character .PIF fonts into one 256-character .PIF font.
#pragma once

#include <string>

namespace font_joiner {

// Runs the joiner once on its command line `argv` (program name first, then the first, second
// and third font and the output, each without ".PIF"; further arguments are ignored). Appends
// its report to `out` and returns the exit status: 0 when the joined font was written, 1 after the
// usage text and after every failure. No output file is touched before every check has passed.
int run_kernweld(int argc, char** argv, std::string& out);

} // namespace font_joiner
