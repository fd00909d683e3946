// Reads the first bytes of a file through the file layer.
#include "artport/readers/input_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/dos_names.h"
#include "files/file_access.h"

namespace artport {

namespace {

constexpr std::size_t PIECE_BYTES = 1 << 16;

std::string not_a_file(const std::string& name) {
    return files::not_a_file(files::resolve_dos_name(name));
}

// Why the file layer would not open `name`. It calls anything but a plain file or a folder
// missing (ENOENT), as the programs' DOS does, and the system a socket no device (ENXIO);
// artport, the user's own tool, says what the name is, the reason it is never read.
std::string cannot_open(const std::string& name, int error) {
    const std::string what = not_a_file(name);
    return name + ": " + (!what.empty() ? what : std::strerror(error));
}

} // namespace

common::Result<InputFile, std::string> read_input(const std::string& name, std::size_t limit) {
    std::FILE* stream = files::open_read_stream(name);
    if (stream == nullptr) {
        return common::fail(cannot_open(name, errno));
    }
    // Read a piece at a time, so a short file takes little memory whatever the limit; one byte
    // past the limit tells a file of exactly the limit from a longer one.
    InputFile file;
    std::size_t got = 0;
    while (got <= limit) {
        file.bytes.resize(std::min(limit + 1, got + PIECE_BYTES));
        const std::size_t piece =
            std::fread(file.bytes.data() + got, 1, file.bytes.size() - got, stream);
        got += piece;
        if (got < file.bytes.size()) {
            break;
        }
    }
    const int read_errno = errno;
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) {
        return common::fail(name + ": " + std::strerror(read_errno));
    }
    file.complete = got <= limit;
    file.bytes.resize(std::min(got, limit));
    return file;
}

std::string write_error(const std::string& name, int error) {
    const std::string start = "cannot write " + name + ": ";
    // The file layer refuses a named pipe or a socket (ENXIO), whose reader would make the
    // write wait; say what the name is.
    if (const std::string what = error == ENXIO ? not_a_file(name) : ""; !what.empty()) {
        return start + what;
    }
    return start + std::strerror(error);
}

} // namespace artport
