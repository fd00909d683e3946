// Starting a program on the modelled PC: the machine options, the fonts, the machine, the
// front end, and the exit status.
#pragma once

namespace pc {
class Machine;
}

namespace host {

using ProgramEntry = int (*)(pc::Machine&);

// Runs entry on a new machine as the command line asks (headless with a key script, or in a
// window) and returns the exit status for main.
int run_program(int argc, char** argv, const char* program_name, ProgramEntry entry);

} // namespace host
