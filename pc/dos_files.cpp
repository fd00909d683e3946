// The handle services on the host's files, through the file layer.
#include "pc/dos_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "files/dos_names.h"
#include "files/file_access.h"

namespace pc::dos {

namespace {

bool is_directory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A bare name gives "." and a file directly under the root gives "/", where the plain substr would
// give an empty path that stat cannot find.
std::string parent_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// DOS's error code for the host's reason why a file did not open.
uint16_t dos_error_for(int error, const std::string& path) {
    switch (error) {
    // The host has one code for both a missing file and a missing folder, while DOS has two, so
    // the parent decides: for /a/b/c the answer is 2 when /a/b is a folder and 3 when it is not.
    case ENOENT: // also a pipe or a device, which is no file to read
        return is_directory(parent_of(path)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return ERROR_NO_HANDLE;
    default: // a folder, a file the user may not read
        return ERROR_ACCESS_DENIED;
    }
}

// One read(2) into dest; the count, or -1 on an error.
ssize_t read_some(int fd, std::span<uint8_t> dest) {
    // A signal can interrupt read before any byte arrives, so EINTR means trying again. A count
    // below dest.size() is a normal result, and the callers must cope with it.
    for (;;) {
        const ssize_t n = ::read(fd, dest.data(), dest.size());
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

} // namespace

Files::~Files() {
    for (const OpenFile& file : files_) {
        if (file.fd >= 0) {
            ::close(file.fd);
        }
    }
}

common::Result<uint16_t, uint16_t> Files::open(const std::string& name, uint8_t access) {
    // The refusal is checked before anything else, so a call counts towards calls_before even when
    // it then fails for a reason of its own.
    if (uint16_t refused = 0; refuses(Service::open, refused)) {
        return common::fail(refused);
    }
    if (access != ACCESS_READ) {
        return common::fail(ERROR_ACCESS_DENIED); // the programs only ever read through handles
    }
    // Takes the lowest free handle, from 5 to 19, so at most 15 files are open at once. The slot
    // is filled in only after the host has opened the file, so a failed open leaves the table as
    // it was.
    int handle = FIRST_HANDLE;
    while (handle < HANDLE_COUNT && files_[handle].fd >= 0) {
        ++handle;
    }
    if (handle == HANDLE_COUNT) {
        return common::fail(ERROR_NO_HANDLE);
    }
    const std::string path = files::resolve_dos_name(name);
    const auto opened = files::open_for_reading(path);
    if (!opened) {
        return common::fail(dos_error_for(opened.error(), path));
    }
    OpenFile& file = files_[handle];
    file.fd = opened.value();
    file.ahead = std::make_unique<uint8_t[]>(READ_AHEAD_BYTES);
    // Equal positions mean an empty buffer, which makes the first read go to the file.
    file.ahead_start = file.ahead_end = 0;
    return static_cast<uint16_t>(handle);
}

// Overwrites the buffer from its start, so it may be called only when ahead_start equals
// ahead_end; otherwise unread bytes would be lost. On an error the positions stay equal and the
// buffer still counts as empty.
bool Files::read_ahead(OpenFile& file) {
    const ssize_t n = read_some(file.fd, std::span(file.ahead.get(), READ_AHEAD_BYTES));
    if (n < 0) {
        return false;
    }
    file.ahead_start = 0;
    file.ahead_end = static_cast<size_t>(n);
    return true;
}

// Serves the read from what was read ahead, reading ahead again as it runs out; a read as
// large as the buffer goes straight into the destination.
common::Result<uint16_t, uint16_t> Files::read(uint16_t handle, std::span<uint8_t> dest) {
    if (uint16_t refused = 0; refuses(Service::read, refused)) {
        return common::fail(refused);
    }
    if (handle >= HANDLE_COUNT || files_[handle].fd < 0) {
        return common::fail(ERROR_INVALID_HANDLE);
    }
    OpenFile& file = files_[handle];
    // The count is returned in 16 bits, so one call hands over at most 65535 bytes.
    dest = dest.first(std::min<size_t>(dest.size(), 0xFFFF));
    size_t got = 0;
    while (got < dest.size()) {
        if (file.ahead_start == file.ahead_end) {
            const auto rest = dest.subspan(got);
            // With 100 bytes still buffered, a read of 40000 first copies those 100. The remaining
            // 39900 are more than the 32768 of the buffer, so they are read straight into dest.
            if (rest.size() >= READ_AHEAD_BYTES) {
                const ssize_t n = read_some(file.fd, rest);
                // An error fails the whole call, and bytes that earlier rounds put into dest are
                // not reported.
                if (n < 0) {
                    return common::fail(ERROR_ACCESS_DENIED);
                }
                if (n == 0) {
                    break;
                }
                got += static_cast<size_t>(n);
                continue;
            }
            if (!read_ahead(file)) {
                return common::fail(ERROR_ACCESS_DENIED);
            }
            // read_ahead sets ahead_end to 0 only when the file gave nothing. Bytes gathered
            // before that are still returned as a short count, and a later read at the end gives
            // 0.
            if (file.ahead_end == 0) {
                break; // the end of the file
            }
        }
        const size_t part = std::min(dest.size() - got, file.ahead_end - file.ahead_start);
        std::memcpy(dest.data() + got, file.ahead.get() + file.ahead_start, part);
        file.ahead_start += part;
        got += part;
    }
    return static_cast<uint16_t>(got);
}

common::Result<void, uint16_t> Files::close(uint16_t handle) {
    if (uint16_t refused = 0; refuses(Service::close, refused)) {
        return common::fail(refused);
    }
    if (handle >= HANDLE_COUNT || files_[handle].fd < 0) {
        return common::fail(ERROR_INVALID_HANDLE);
    }
    ::close(files_[handle].fd);
    // A fresh OpenFile frees the buffer and sets fd to -1, which makes the handle available to
    // open again and keeps the destructor from closing the descriptor a second time.
    files_[handle] = OpenFile{};
    return {};
}

// Replaces a refusal still waiting for the same service. With calls_before 2, two calls pass, the
// third gets error, and the calls after it pass again.
void Files::refuse_later(Service service, unsigned calls_before, uint16_t error) {
    refusals_[static_cast<size_t>(service)] = Refusal{true, calls_before, error};
}

// Asking also counts the call, so each service must ask exactly once per call. error is written
// only when the result is true.
bool Files::refuses(Service service, uint16_t& error) {
    Refusal& refusal = refusals_[static_cast<size_t>(service)];
    if (!refusal.waiting) {
        return false;
    }
    if (refusal.calls_before > 0) {
        --refusal.calls_before;
        return false;
    }
    refusal.waiting = false;
    error = refusal.error;
    return true;
}

int Files::open_count() const {
    return static_cast<int>(std::count_if(files_.begin(), files_.end(),
                                          [](const OpenFile& file) { return file.fd >= 0; }));
}

} // namespace pc::dos
