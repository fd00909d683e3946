// Reads the first bytes of a file through the file layer.
#include "artport/input_file.h"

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

// What a name stands for when it is neither a plain file nor a folder.
enum class NotAFile { none, device, named_pipe, socket };

NotAFile not_a_file(const std::string& name) {
    struct stat st {};
    if (::stat(files::resolve_dos_name(name).c_str(), &st) != 0) {
        return NotAFile::none;
    }
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        return NotAFile::device;
    }
    if (S_ISFIFO(st.st_mode)) {
        return NotAFile::named_pipe;
    }
    return S_ISSOCK(st.st_mode) ? NotAFile::socket : NotAFile::none;
}

std::string not_a_file_text(NotAFile what) {
    return std::string(what == NotAFile::device       ? "a device"
                       : what == NotAFile::named_pipe ? "a named pipe"
                                                      : "a socket") +
           ", not a file";
}

// Why the file layer would not open `name`. It calls anything but a plain file or a folder
// missing (ENOENT), as the programs' DOS does, and the system a socket no device (ENXIO);
// artport, the user's own tool, says what the name is, the reason it is never read.
std::string cannot_open(const std::string& name, int error) {
    const NotAFile what = not_a_file(name);
    return name + ": " + (what != NotAFile::none ? not_a_file_text(what) : std::strerror(error));
}

} // namespace

files::Result<InputFile, std::string> read_input(const std::string& name, std::size_t limit) {
    std::FILE* stream = files::open_read_stream(name);
    if (stream == nullptr) {
        return files::fail(cannot_open(name, errno));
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
        return files::fail(name + ": " + std::strerror(read_errno));
    }
    file.complete = got <= limit;
    file.bytes.resize(std::min(got, limit));
    return file;
}

std::string write_error(const std::string& name, int error) {
    const std::string start = "cannot write " + name + ": ";
    // The file layer refuses a named pipe or a socket (ENXIO), whose reader would make the
    // write wait; say what the name is.
    if (const NotAFile what = error == ENXIO ? not_a_file(name) : NotAFile::none;
        what == NotAFile::named_pipe || what == NotAFile::socket) {
        return start + not_a_file_text(what);
    }
    return start + std::strerror(error);
}

} // namespace artport
