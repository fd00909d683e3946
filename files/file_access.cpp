// Opening, deleting and renaming files by their DOS names.
#include "files/file_access.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/dos_names.h"
#include "files/replace_entry.h"

namespace files {

namespace {

// Calls that take a DOS name resolve it to a host path first, then apply the DOS rules before
// changing anything on the disk. open_read_stream passes through open_for_reading and
// keep_if_plain_file, and both delete calls share is_read_only. Failures travel as errno values,
// in a Result, as a return value, or in errno beside -1 or null.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Opened without waiting (a pipe with no writer would wait for one), then checked: only a
// plain file stays open, in blocking mode again for its reads.
common::Result<int, int> keep_if_plain_file(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return common::fail(error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return common::fail(S_ISDIR(st.st_mode) ? EISDIR : ENOENT);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Only O_NONBLOCK is cleared; the other status flags stay as they were.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return common::fail(error);
    }
    return fd;
}

} // namespace

bool is_read_only(const std::string& host_path) {
    struct stat st {};
    // stat follows symbolic links, so a link is judged by its target.
    if (::stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    // Root passes the access check even on a file of mode 0444, so the owner's write bit is tested
    // by itself.
    return (st.st_mode & S_IWUSR) == 0 ||
           ::faccessat(AT_FDCWD, host_path.c_str(), W_OK, AT_EACCESS) != 0;
}

std::string not_a_file(const std::string& host_path) {
    struct stat st {};
    if (::stat(host_path.c_str(), &st) != 0) {
        return {};
    }
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        return "a device, not a file";
    }
    if (S_ISFIFO(st.st_mode)) {
        return "a named pipe, not a file";
    }
    return S_ISSOCK(st.st_mode) ? "a socket, not a file" : "";
}

common::Result<int, int> open_for_reading(const std::string& host_path) {
    const int fd = ::open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return common::fail(errno);
    }
    return keep_if_plain_file(fd);
}

common::Result<size_t, int> read_up_to(int fd, std::span<uint8_t> into) {
    size_t got = 0;
    // One read may return less than asked, so only a zero ends the loop early: a 6-byte file read
    // into 10 bytes gives 6, then 0, and the result is 6.
    while (got < into.size()) {
        const ssize_t step = ::read(fd, into.data() + got, into.size() - got);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            return common::fail(errno);
        }
        if (step == 0) {
            break;
        }
        got += static_cast<size_t>(step);
    }
    return got;
}

std::FILE* open_read_stream(std::string_view dos_name) {
    const auto opened = open_for_reading(resolve_dos_name(dos_name));
    if (!opened) {
        errno = opened.error();
        return nullptr;
    }
    std::FILE* stream = ::fdopen(opened.value(), "rb");
    // A failed fdopen does not take over the descriptor, so it is closed here; on success fclose
    // closes both.
    if (stream == nullptr) {
        const int error = errno;
        ::close(opened.value());
        errno = error;
    }
    return stream;
}

int delete_file(std::string_view dos_name) {
    const std::string path = resolve_dos_name(dos_name);
    if (is_read_only(path)) {
        errno = EACCES;
        return -1;
    }
    return ::unlink(path.c_str());
}

int check_deletable(std::string_view dos_name) {
    const std::string path = resolve_dos_name(dos_name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return 0;
    }
    if (S_ISDIR(st.st_mode)) {
        return EISDIR;
    }
    if (is_read_only(path)) {
        return EACCES;
    }
    // Deleting changes the folder rather than the file, so write and search permission on the
    // folder decide.
    if (::faccessat(AT_FDCWD, folder_of(path).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return errno;
    }
    return 0;
}

int rename_file(std::string_view old_name, std::string_view new_name) {
    const std::string from = resolve_dos_name(old_name);
    const std::string to = resolve_dos_name(new_name);
    if (!exists(from)) {
        errno = ENOENT;
        return -1;
    }
    // The host's rename would silently replace an existing file. Because names match whatever
    // their case, renaming a.txt to A.TXT finds a.txt itself here and gives EACCES.
    if (exists(to)) {
        errno = EACCES;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

} // namespace files
