// The options of the modelled PC, taken by the programs that run on it (the programs
// themselves read no command line).
#pragma once

#include <string>
#include <vector>

#include "common/result.h"

namespace host {

// How the window shows the display's pixels: as the 4:3 monitor showed them, or square, each
// display pixel a whole number of window pixels across and down.
enum class Aspect { four_thirds, square };

struct MachineOptions {
    bool headless = false;
    bool has_keys = false;
    std::string keys;      // --keys SCRIPT
    std::string keys_file; // --keys-file FILE ('-': standard input)
    unsigned memory_kb = 600;
    std::string font_dir;
    int scale = 0; // 0: the largest whole factor that fits
    Aspect aspect = Aspect::four_thirds;
    std::string record_file; // --record FILE: the window's keys as a key script
    bool exit_now = false;   // --help or --version was answered
};

// Parses the options; --help and --version print to the standard output and set exit_now.
// An unknown option or a bad value gives an error text naming it.
common::Result<MachineOptions, std::string> parse_options(const std::string& program,
                                                          const std::vector<std::string>& args);

// The key script the options name (inline, from a file or from standard input), refused past
// KEY_SCRIPT_MAX_BYTES with a message naming the file; at most one byte past it is read.
common::Result<std::string, std::string> read_key_script(const MachineOptions& options);

} // namespace host
