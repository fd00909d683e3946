// The user's answers to the converter's prompts, read from the standard input stream (the
// console's line input, with echo and editing): whole lines for names, numbers in the manner
// of formatted input.
#pragma once

#include <string>
#include <string_view>

#include "converter/converter.h"

namespace converter {

// Reads one line and gives it without its line end.
std::string read_answer_line(pc::Machine& pc);

// Reads a number as formatted input does with the field width (0: no limit), skipping
// blanks and empty lines, then discards the input up to and including the next line end.
// False when the answer held no number there; value is then unchanged.
bool read_answer_number(pc::Machine& pc, int width, int& value);

// Puts the first 19 characters of text into the name field, zero-terminated.
void set_name(NameField& name, std::string_view text);

} // namespace converter
