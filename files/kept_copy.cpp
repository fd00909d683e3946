// Kept copies: a short text header (what the file is, whether it is complete, the content's
// length and the file it came from), then the content, holes kept.
// The copy's name carries the user and the file's identity, so the next write of that file
// finds it without reading any other.
#include "files/kept_copy.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "files/replace_entry.h"

namespace files {

namespace {

constexpr size_t PIECE_BYTES = 64 * 1024;
constexpr const char* MAGIC = "kept old content\n";
constexpr const char* COMPLETE_FIELD = "complete: ";
// The digit after MAGIC and COMPLETE_FIELD: 0 while the copy is made, 1 once it is whole.
constexpr off_t COMPLETE_FLAG_AT = static_cast<off_t>(
    std::char_traits<char>::length(MAGIC) + std::char_traits<char>::length(COMPLETE_FIELD));
constexpr size_t HEADER_READ_BYTES = 2 * 4096 + 64;

std::string temporary_folder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && folder[0] != '\0' ? folder : P_tmpdir;
}

// The user's own folder of copies in the temporary folder, made the first time one is needed:
// a program's start reads this small folder, not a shared temporary folder of any size.
std::string kept_folder() {
    return temporary_folder() + "/rewrite-kept." + std::to_string(::geteuid());
}

// Whether the kept folder is the user's own folder, closed to everyone else: a folder someone
// else put at its name could hand anyone's bytes to a file, and is never used.
bool own_kept_folder(const std::string& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// The kept folder, made when it is missing (the temporary folder flushed after, so the new
// folder outlasts a power cut with the copy in it); EACCES when it is not the user's own.
common::Result<std::string, int> made_kept_folder() {
    const std::string folder = kept_folder();
    if (::mkdir(folder.c_str(), 0700) == 0) {
        sync_folder(temporary_folder());
    } else if (errno != EEXIST) {
        return common::fail(errno);
    }
    if (!own_kept_folder(folder)) {
        return common::fail(EACCES);
    }
    return folder;
}

// "rewrite-kept.UID." for all of the user's copies.
std::string user_prefix() {
    return "rewrite-kept." + std::to_string(::geteuid()) + ".";
}

// "rewrite-kept.UID.DEVICE.INODE." and six characters of the system's choosing.
std::string name_prefix(const struct stat& st) {
    return user_prefix() + std::to_string(st.st_dev) + "." + std::to_string(st.st_ino) + ".";
}

std::string header_of(const std::string& target, off_t size) {
    return std::string(MAGIC) + COMPLETE_FIELD + "0\nsize: " + std::to_string(size) +
           "\nfile: " + target + "\n\n";
}

// The content follows the header at once, so the copy is no larger than it must be (a limit on
// the size of written files meets it as late as it can).
off_t data_offset(size_t header_length) {
    return static_cast<off_t>(header_length);
}

int pwrite_all(int fd, const uint8_t* bytes, size_t count, off_t at) {
    while (count > 0) {
        const ssize_t n = ::pwrite(fd, bytes, count, at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        bytes += n;
        count -= static_cast<size_t>(n);
        at += n;
    }
    return 0;
}

// Copies `length` bytes from `from` at `from_at` to `to` at `to_at`, a piece at a time.
int copy_range(int from, off_t from_at, int to, off_t to_at, off_t length) {
    std::array<uint8_t, PIECE_BYTES> piece;
    while (length > 0) {
        const auto wanted = static_cast<size_t>(std::min<off_t>(length, PIECE_BYTES));
        const ssize_t n = ::pread(from, piece.data(), wanted, from_at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO; // the file is shorter than it said
        }
        if (const int error = pwrite_all(to, piece.data(), static_cast<size_t>(n), to_at)) {
            return error;
        }
        from_at += n;
        to_at += n;
        length -= n;
    }
    return 0;
}

// Copies the `length` bytes of `from` that begin at `from_at` to `to` at `to_at`, passing over
// the holes of `from` (which read as zeros, and which `to` keeps as holes once cut to length).
int copy_data(int from, off_t from_at, int to, off_t to_at, off_t length) {
    const off_t end = from_at + length;
    off_t at = from_at;
    while (at < end) {
        off_t data = at;
        off_t hole = end;
#ifdef SEEK_DATA
        data = ::lseek(from, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO) {
            return 0; // only a hole is left
        }
        if (data < 0) {
            data = at; // no holes known here: every byte is copied
        } else {
            hole = std::min(end, std::max(data, ::lseek(from, data, SEEK_HOLE)));
        }
#endif
        if (data >= end) {
            return 0;
        }
        if (const int error = copy_range(from, data, to, to_at + (data - from_at), hole - data)) {
            return error;
        }
        at = hole;
    }
    return 0;
}

// What a copy's header says, read from its open file.
struct Header {
    bool complete = false;
    off_t size = 0;
    off_t data_at = 0;
    std::string file;
};

bool read_header(int fd, Header& header) {
    std::string text(HEADER_READ_BYTES, '\0');
    const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
    if (n <= 0) {
        return false;
    }
    text.resize(static_cast<size_t>(n));
    const auto end = text.find("\n\n");
    if (text.rfind(MAGIC, 0) != 0 || end == std::string::npos) {
        return false;
    }
    header.complete = text[COMPLETE_FLAG_AT] == '1';
    const auto size_at = text.find("\nsize: ");
    const auto file_at = text.find("\nfile: ");
    if (size_at == std::string::npos || file_at == std::string::npos) {
        return false;
    }
    header.size = std::strtoll(text.c_str() + size_at + 7, nullptr, 10);
    header.file = text.substr(file_at + 7, end - file_at - 7);
    header.data_at = data_offset(end + 2);
    return header.size >= 0;
}

// Writes the copy's content back into `fd`: the file is cut to nothing and set to its old
// length (all zeros), then the content's bytes are written where they were.
int restore(int copy, off_t data_at, off_t size, int fd) {
    if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, size) != 0) {
        return errno;
    }
    if (const int error = copy_data(copy, data_at, fd, 0, size)) {
        return error;
    }
    return sync_file(fd);
}

void say_where_kept(const std::string& copy, const std::string& target) {
    std::fprintf(stderr, "the old content of %s could not be put back: it is kept in %s\n",
                 target.c_str(), copy.c_str());
}

// The user's own copy, open for reading and writing and locked; -1 when it is not one (another
// user's file, a link, something else) or a living writer holds it.
int open_own_copy(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void put_back_one(const std::string& copy_path, int fd, const std::string& target) {
    const int copy = open_own_copy(copy_path);
    if (copy < 0) {
        return;
    }
    // A copy is marked complete only once it is whole on the disk, and the file is not touched
    // before: a copy without that mark (its header unwritten or cut short too) is not needed.
    Header header;
    const bool complete = read_header(copy, header) && header.complete;
    if (!complete || restore(copy, header.data_at, header.size, fd) == 0) {
        (void)::unlink(copy_path.c_str());
    } else {
        say_where_kept(copy_path, target);
    }
    ::close(copy);
}

// Locks the new copy, writes its header and the content, flushes, and marks it complete.
int fill_copy(int fd, int copy, const std::string& target, off_t size) {
    const std::string header = header_of(target, size);
    const off_t data_at = data_offset(header.size());
    if (::flock(copy, LOCK_EX) != 0) {
        return errno;
    }
    if (const int error =
            pwrite_all(copy, reinterpret_cast<const uint8_t*>(header.data()), header.size(), 0)) {
        return error;
    }
    if (const int error = copy_data(fd, 0, copy, data_at, size)) {
        return error;
    }
    if (::ftruncate(copy, data_at + size) != 0) {
        return errno;
    }
    if (const int error = sync_file(copy)) {
        return error;
    }
    const uint8_t complete = '1';
    if (const int error = pwrite_all(copy, &complete, 1, COMPLETE_FLAG_AT)) {
        return error;
    }
    return sync_file(copy);
}

// The copy's file, open for writing, when the name in its header still names the file it was
// copied from (the identity in the copy's name); -1 otherwise.
int open_copied_file(const std::string& copy_name, const std::string& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !copy_name.starts_with(name_prefix(st))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

KeptCopy::KeptCopy(int fd, std::string path, off_t size)
    : fd_(fd), path_(std::move(path)), size_(size) {}

KeptCopy::KeptCopy(KeptCopy&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), size_(other.size_) {}

KeptCopy& KeptCopy::operator=(KeptCopy&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        size_ = other.size_;
    }
    return *this;
}

KeptCopy::~KeptCopy() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

common::Result<KeptCopy, int> KeptCopy::make(int fd, const std::string& target,
                                             const struct stat& st) {
    const auto folder = made_kept_folder();
    if (!folder) {
        return common::fail(folder.error());
    }
    std::string path = folder.value() + "/" + name_prefix(st) + "XXXXXX";
    const int copy = ::mkostemp(path.data(), O_CLOEXEC);
    if (copy < 0) {
        return common::fail(errno);
    }
    KeptCopy kept(copy, std::move(path), st.st_size);
    if (const int error = fill_copy(fd, copy, target, st.st_size)) {
        kept.discard();
        return common::fail(error);
    }
    sync_folder(folder.value());
    return kept;
}

common::Result<void, int> KeptCopy::put_back(int fd) {
    Header header;
    const int error = read_header(fd_, header) ? restore(fd_, header.data_at, size_, fd) : EIO;
    if (error != 0) {
        say_where_kept(path_, header.file);
        return common::fail(error);
    }
    discard();
    return {};
}

void KeptCopy::discard() {
    if (!path_.empty()) {
        (void)::unlink(path_.c_str());
        path_.clear();
    }
}

void put_back_cut_short_rewrites() {
    const std::string folder = kept_folder();
    const std::string prefix = user_prefix();
    if (!own_kept_folder(folder)) {
        return; // none made yet: the usual start costs one look
    }
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string path = folder + "/" + name;
        const int copy = open_own_copy(path);
        if (copy < 0) {
            continue;
        }
        Header header;
        const bool complete = read_header(copy, header) && header.complete;
        const int fd = complete ? open_copied_file(name, header.file) : -1;
        if (!complete || (fd >= 0 && restore(copy, header.data_at, header.size, fd) == 0)) {
            (void)::unlink(path.c_str());
        } else {
            say_where_kept(path, header.file);
        }
        if (fd >= 0) {
            ::close(fd);
        }
        ::close(copy);
    }
    ::closedir(entries);
}

void put_back_kept_copies(int fd, const struct stat& st, const std::string& target) {
    const std::string folder = kept_folder();
    const std::string prefix = name_prefix(st);
    if (!own_kept_folder(folder)) {
        return;
    }
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
            put_back_one(folder + "/" + entry->d_name, fd, target);
        }
    }
    ::closedir(entries);
}

} // namespace files
