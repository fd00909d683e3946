// The converter's command loop and the prompts that change its settings: the input name, the
// output name and the output mode, each asked on the prompt row of the converter screen.
#pragma once

#include "converter/converter.h"

namespace converter {

// Reads command keys (DOS 08h, one byte each) into last_key and acts on the lower-case ones
// until "q"; every other key is ignored. Expects the converter screen on the display.
void run_command_loop(Converter& app);

// Asks for the name of the picture to convert and keeps its first 19 characters as typed.
void ask_input_name(Converter& app);

// Asks for the output name: the part before its first "." cut to 15 characters, then ".pcx".
void ask_output_name(Converter& app);

// Asks for the output mode (at most two characters); a reply that is not 13, 14 or 16 keeps
// the mode as it was.
void ask_output_mode(Converter& app);

} // namespace converter
