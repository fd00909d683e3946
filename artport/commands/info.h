// The picture doctor: what each file is, its header values, the mode that shows it as meant,
// and every way it will not look as meant in the program that reads it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace artport {

// Describes each file, appended to `out`: a first line "NAME: KIND", its values, the mode, and each
// anomaly on a line of its own ("  anomaly: " and the value found against what the program
// expects). A file that cannot be read gets a line appended to `err`. Returns 2 when a file could
// not be read, else 1 when any file has an anomaly, else 0.
// `file_done`, when given, is called after each file.
int describe_files(const std::vector<std::string>& names, std::string& out, std::string& err,
                   const std::function<void()>& file_done = {});

} // namespace artport
