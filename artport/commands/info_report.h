// What the picture doctor says of one file, built by the describer of its kind.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "artport/readers/input_file.h"

namespace artport {

struct InfoReport {
    std::string kind;                   // "PCX picture", ...
    std::vector<std::string> values;    // lines of header values and the mode
    std::vector<std::string> anomalies; // one line each
};

// A PCX picture: its header, its mode, and what the mode's display will do with it.
InfoReport describe_pcx(const std::string& name, const InputFile& file);

// "170 85 0"
std::string colour_text(uint8_t r, uint8_t g, uint8_t b);

} // namespace artport
