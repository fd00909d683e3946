// DOS names on the host's files, and the handle services that read them.
#include "pc/dos_files.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pc {

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool is_directory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An entry of folder ("" the current folder, "/" the root) whose name equals part in any
// letter case, or part itself.
std::string match_entry(const std::string& folder, const std::string& part) {
    const std::string exact = folder.empty()  ? part
                              : folder == "/" ? folder + part
                                              : folder + "/" + part;
    if (part == "." || part == ".." || exists(exact)) {
        return part;
    }
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return part;
    }
    std::string found = part;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, part.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::vector<std::string> split_dos_name(const std::string& name) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

uint16_t dos_error_for(int error) {
    switch (error) {
    case ENOENT:
        return DOS_ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return DOS_ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return DOS_ERROR_NO_HANDLE;
    default:
        return DOS_ERROR_ACCESS_DENIED;
    }
}

std::string parent_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writes(const char* mode) {
    return std::strpbrk(mode, "wa+") != nullptr;
}

} // namespace

std::string resolve_dos_name(const std::string& name) {
    const auto parts = split_dos_name(name);
    std::string path;
    bool absolute = !name.empty() && (name[0] == '\\' || name[0] == '/');
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            continue; // a leading separator or a doubled one
        }
        const std::string folder = path.empty() && absolute ? "/" : path;
        const std::string part = match_entry(folder, parts[i]);
        if (path.empty()) {
            path = absolute ? "/" + part : part;
        } else {
            path += "/" + part;
        }
    }
    if (path.empty()) {
        return absolute ? "/" : name;
    }
    return path;
}

bool is_read_only(const std::string& host_path) {
    struct stat st {};
    return ::stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

DosFiles::~DosFiles() {
    for (int fd : fds_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

Result<uint16_t, uint16_t> DosFiles::open(const std::string& name, uint8_t access) {
    if (uint16_t refused = 0; refuses(Service::open, refused)) {
        return fail(refused);
    }
    if (access != DOS_ACCESS_READ) {
        return fail(DOS_ERROR_ACCESS_DENIED); // the programs only ever read through handles
    }
    const std::string path = resolve_dos_name(name);
    if (!exists(path)) {
        return fail(is_directory(parent_of(path)) ? DOS_ERROR_FILE_NOT_FOUND
                                                  : DOS_ERROR_PATH_NOT_FOUND);
    }
    if (is_directory(path)) {
        return fail(DOS_ERROR_ACCESS_DENIED);
    }
    int handle = FIRST_HANDLE;
    while (handle < HANDLE_COUNT && fds_[handle] >= 0) {
        ++handle;
    }
    if (handle == HANDLE_COUNT) {
        return fail(DOS_ERROR_NO_HANDLE);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fail(dos_error_for(errno));
    }
    fds_[handle] = fd;
    return static_cast<uint16_t>(handle);
}

Result<uint16_t, uint16_t> DosFiles::read(uint16_t handle, std::span<uint8_t> dest) {
    if (uint16_t refused = 0; refuses(Service::read, refused)) {
        return fail(refused);
    }
    if (handle >= HANDLE_COUNT || fds_[handle] < 0) {
        return fail(DOS_ERROR_INVALID_HANDLE);
    }
    const size_t wanted = std::min<size_t>(dest.size(), 0xFFFF);
    size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fds_[handle], dest.data() + got, wanted - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(DOS_ERROR_ACCESS_DENIED);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    return static_cast<uint16_t>(got);
}

Result<void, uint16_t> DosFiles::close(uint16_t handle) {
    if (uint16_t refused = 0; refuses(Service::close, refused)) {
        return fail(refused);
    }
    if (handle >= HANDLE_COUNT || fds_[handle] < 0) {
        return fail(DOS_ERROR_INVALID_HANDLE);
    }
    ::close(fds_[handle]);
    fds_[handle] = -1;
    return {};
}

void DosFiles::refuse_later(Service service, unsigned calls_before, uint16_t error) {
    refusals_[static_cast<size_t>(service)] = Refusal{true, calls_before, error};
}

bool DosFiles::refuses(Service service, uint16_t& error) {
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

int DosFiles::open_count() const {
    int count = 0;
    for (int fd : fds_) {
        count += fd >= 0 ? 1 : 0;
    }
    return count;
}

std::FILE* open_stream(const std::string& name, const char* mode) {
    const std::string path = resolve_dos_name(name);
    if (writes(mode) && is_read_only(path)) {
        errno = EACCES;
        return nullptr;
    }
    return std::fopen(path.c_str(), mode);
}

int delete_file(const std::string& name) {
    const std::string path = resolve_dos_name(name);
    if (is_read_only(path)) {
        errno = EACCES;
        return -1;
    }
    return ::unlink(path.c_str());
}

int rename_file(const std::string& old_name, const std::string& new_name) {
    const std::string from = resolve_dos_name(old_name);
    const std::string to = resolve_dos_name(new_name);
    if (!exists(from)) {
        errno = ENOENT;
        return -1;
    }
    if (exists(to)) {
        errno = EACCES;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

} // namespace pc
