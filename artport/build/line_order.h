// The order of a build list's lines: a line waits for each line that writes a file it reads,
// and for each line before it that writes a file it writes, so that the last in the list has
// the last word; lines that wait for each other in a circle cannot run.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/result.h"

namespace artport {

// A line's files, each by its key (file_key) and by the name the line gives it.
struct NamedFile {
    std::string key;
    std::string name;
};
struct LineFiles {
    int number = 0; // the line of the list
    std::vector<NamedFile> reads;
    std::vector<NamedFile> writes;
};

// The key two names of one file share: its host path, with "." and ".." taken out and, as the
// programs' DOS names match whatever the case, in small letters.
std::string file_key(const std::string& name);

struct LineOrder {
    std::vector<std::vector<std::size_t>> waits_for; // each line's lines to wait for
    std::vector<std::size_t> order;                  // every line after those it waits for
};

// The order, or the message naming the lines of a circle and the files that join them
// ("lines 2 and 5 wait for each other: line 2 reads B.png, which line 5 writes; ...").
common::Result<LineOrder, std::string> order_lines(const std::vector<LineFiles>& lines);

} // namespace artport
