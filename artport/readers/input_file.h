// Reading a file the user named: through the file layer, so DOS names work and only a plain
// file opens (a folder, a named pipe or a device is refused without waiting), and never more
// than the caller can use, however long the file is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"

namespace artport {

struct InputFile {
    std::vector<uint8_t> bytes; // the first bytes of the file, at most the limit asked for
    bool complete = true;       // false when the file holds more than was read
};

// Reads at most limit bytes of the file `name`. The error says why it could not be read,
// starting with the name ("PIC.PNG: No such file or directory"); a device, a named pipe or a
// socket is named as what it is ("/dev/zero: a device, not a file").
common::Result<InputFile, std::string> read_input(const std::string& name, std::size_t limit);

// The message for a file that could not be written, from the file layer's error number; on a
// file system mounted read-only, that reason ("Read-only file system").
std::string write_error(const std::string& name, int error);

} // namespace artport
