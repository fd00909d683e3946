// The file is compared in pieces of a fixed size, so a large file costs no large buffer, and
// stops at the first piece that differs.
#include "files/same_content.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/dos_names.h"
#include "files/file_access.h"

namespace files {

namespace {

constexpr std::size_t COMPARE_BYTES = 65536;

// Closes the descriptor however the comparison ends.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

std::size_t total_size(std::span<const std::span<const uint8_t>> pieces) {
    std::size_t total = 0;
    for (const auto piece : pieces) {
        total += piece.size();
    }
    return total;
}

// Whether the next `expected.size()` bytes of the file are `expected`.
bool reads_as(int fd, std::span<const uint8_t> expected, std::span<uint8_t> buffer) {
    while (!expected.empty()) {
        const std::size_t want = std::min(expected.size(), buffer.size());
        const ssize_t got = ::read(fd, buffer.data(), want);
        if (got <= 0) {
            return false; // shorter than its size said, or unreadable
        }
        const auto length = static_cast<std::size_t>(got);
        if (std::memcmp(buffer.data(), expected.data(), length) != 0) {
            return false;
        }
        expected = expected.subspan(length);
    }
    return true;
}

// Hands the file's bytes to the disk if another program left them in memory only. Where the
// system can say which bytes are unwritten, that costs nothing for a file already written out
// (as every file of the writer is, flushed before it took its name): a full flush would wait
// for the disk's own cache each time, which is most of what a build step run again costs.
bool written_out(int fd) {
#if defined(SYNC_FILE_RANGE_WRITE) && !defined(__EMSCRIPTEN__) // the page's files live in memory
    return ::sync_file_range(fd, 0, 0,
                             SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                 SYNC_FILE_RANGE_WAIT_AFTER) == 0;
#else
    return ::fdatasync(fd) == 0;
#endif
}

} // namespace

bool renew_if_same(std::string_view dos_name, std::span<const std::span<const uint8_t>> pieces) {
    const std::string path = resolve_dos_name(dos_name);
    // A link, a pipe or a device is left to the writer, which knows what each of them takes.
    const OpenFile file{
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) != total_size(pieces) || is_read_only(path)) {
        return false; // a file the user may not write gets the writer's own refusal
    }
    std::vector<uint8_t> buffer(std::min(total_size(pieces), COMPARE_BYTES));
    for (const auto piece : pieces) {
        if (!reads_as(file.fd, piece, buffer)) {
            return false;
        }
    }
    return ::futimens(file.fd, nullptr) == 0 && written_out(file.fd);
}

} // namespace files
