// Reading the answers to the prompts from the standard input stream.
#include "converter/answers.h"

#include <algorithm>

#include "pc/dos_console.h"

namespace converter {

namespace {

void skip_rest_of_line(pc::Machine& pc) {
    while (pc::dos::stdin_getc(pc) != '\n') {
    }
}

} // namespace

std::string read_answer_line(pc::Machine& pc) {
    std::string line;
    for (int c = pc::dos::stdin_getc(pc); c != '\n'; c = pc::dos::stdin_getc(pc)) {
        line += static_cast<char>(c);
    }
    return line;
}

bool read_answer_number(pc::Machine& pc, int width, int& value) {
    const bool read = pc::dos::stdin_scan_int(pc, width, value);
    // Without this the rest of the answer would reach the next prompt: at width 2, "137" gives 13
    // and leaves "7" and the line end.
    skip_rest_of_line(pc);
    return read;
}

void set_name(NameField& name, std::string_view text) {
    // Zeros go in first, so a shorter name keeps no tail of the old one and the last of the 20
    // bytes stays the terminator.
    name.fill('\0');
    const std::size_t length = std::min(text.size(), NAME_MAX_CHARS);
    std::copy_n(text.begin(), length, name.begin());
}

} // namespace converter
