// Writing many files at once, each one whole through the file layer's writer: the files
// are written side by side, so that the disk takes their flushes together (a journalling file
// system commits once for all the flushes waiting) rather than one after another.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace artport {

struct WholeFile {
    std::string dos_name;
    std::span<const uint8_t> bytes;
};

// Writes each file whole or not at all, as files::write_whole_file does; one failing leaves the
// others to be written. A file that holds its bytes already is not written again, only given
// a new modification time, as a build tool expects of a step it ran. The errno each write ended
// with, in the order of `outputs` (0: written).
std::vector<int> write_whole_files(std::span<const WholeFile> outputs);

// Writes one file whole through the file layer's writer (unless it holds the bytes already, as
// above); false, with "artport: " and the
// reason naming the file on err, when it cannot.
bool write_whole(const std::string& name, std::span<const uint8_t> bytes, std::string& err);

} // namespace artport
