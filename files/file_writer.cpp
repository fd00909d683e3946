// The writer: a new file beside the old one that takes its name when complete, or the old
// file rewritten in place with its content kept for putting back.
#include "files/file_writer.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "files/dos_names.h"
#include "files/file_access.h"

namespace files {

namespace {

constexpr size_t BUFFER_BYTES = 64 * 1024;

// The new file beside the target: its name, six characters of the system's choosing and
// ".tmp", so one left by a crash shows what it is.
constexpr const char* TEMPORARY_PATTERN = ".XXXXXX.tmp";
constexpr int TEMPORARY_SUFFIX_LENGTH = 4;

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// As many links as the system follows in one name before it gives ELOOP.
constexpr int MAX_LINK_HOPS = 40;

// The file the bytes must reach: the name followed through symbolic links (a dangling one
// too), so that a link keeps pointing at the file it names. A link's relative target is taken
// from the link's folder, as the system takes it. A loop, or a link that cannot be read, gives
// the name itself, whose opening then fails as the system says.
std::string target_of(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<size_t>(length) >= link.size()) {
            return path;
        }
        link.resize(static_cast<size_t>(length));
        current = link.front() == '/' ? link : folder_of(current) + "/" + link;
    }
    return path;
}

bool may_write_folder(const std::string& path) {
    return ::faccessat(AT_FDCWD, folder_of(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the new file the old one's permissions and owner; false when the owner cannot be
// kept (only root may give a file away).
bool take_over(int fd, const struct stat& old) {
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// The whole content of an open file, for putting back; false when it cannot be read.
bool read_whole(int fd, std::vector<uint8_t>& content) {
    std::array<uint8_t, BUFFER_BYTES> chunk;
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return ::lseek(fd, 0, SEEK_SET) == 0;
        }
        content.insert(content.end(), chunk.begin(), chunk.begin() + n);
    }
}

} // namespace

int write_all(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return 0;
}

void ignore_file_size_signal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

FileWriter::FileWriter(Way way, int fd, std::string target, std::string fresh)
    : way_(way), fd_(fd), target_(std::move(target)), fresh_(std::move(fresh)) {
    buffer_.reserve(BUFFER_BYTES);
}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : way_(other.way_), fd_(std::exchange(other.fd_, -1)), target_(std::move(other.target_)),
      fresh_(std::move(other.fresh_)), old_(std::move(other.old_)),
      buffer_(std::move(other.buffer_)), written_(other.written_), failed_(other.failed_),
      done_(std::exchange(other.done_, true)) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
    if (this != &other) {
        abandon();
        way_ = other.way_;
        fd_ = std::exchange(other.fd_, -1);
        target_ = std::move(other.target_);
        fresh_ = std::move(other.fresh_);
        old_ = std::move(other.old_);
        buffer_ = std::move(other.buffer_);
        written_ = other.written_;
        failed_ = other.failed_;
        done_ = std::exchange(other.done_, true);
    }
    return *this;
}

FileWriter::~FileWriter() {
    abandon();
}

Result<FileWriter, int> FileWriter::create(std::string_view dos_name) {
    const std::string target = target_of(resolve_dos_name(dos_name));
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            return fail(errno);
        }
        return create_beside(target, nullptr);
    }
    if (S_ISDIR(st.st_mode)) {
        return fail(EISDIR);
    }
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        return fail(ENXIO); // a pipe would make the program wait for its reader
    }
    if (!S_ISREG(st.st_mode)) {
        return create_for_device(target);
    }
    if (is_read_only(target)) {
        return fail(EACCES);
    }
    if (!may_write_folder(target)) {
        return create_in_place(target);
    }
    auto beside = create_beside(target, &st);
    if (!beside && beside.error() == EPERM) {
        return create_in_place(target); // the owner could not be kept
    }
    return beside;
}

// A new file of a free name beside the target, with the old file's permissions and owner.
Result<FileWriter, int> FileWriter::create_beside(const std::string& target,
                                                  const struct stat* old) {
    std::string fresh = target + TEMPORARY_PATTERN;
    // A name not yet taken, created exclusively: never one that is there already.
    const int fd = ::mkostemps(fresh.data(), TEMPORARY_SUFFIX_LENGTH, O_CLOEXEC);
    if (fd < 0) {
        return fail(errno);
    }
    const bool kept = old != nullptr ? take_over(fd, *old) : ::fchmod(fd, new_file_mode()) == 0;
    if (!kept) {
        ::close(fd);
        ::unlink(fresh.c_str());
        return fail(EPERM);
    }
    return FileWriter(Way::replace, fd, target, std::move(fresh));
}

// The target itself, its content kept for putting back.
Result<FileWriter, int> FileWriter::create_in_place(const std::string& target) {
    const int fd = ::open(target.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return fail(errno);
    }
    std::vector<uint8_t> old;
    if (!read_whole(fd, old)) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    FileWriter writer(Way::in_place, fd, target, {});
    writer.old_ = std::move(old);
    return writer;
}

// A device has no content to keep and cannot be replaced by a file: written straight to,
// without ever waiting for it.
Result<FileWriter, int> FileWriter::create_for_device(const std::string& target) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return fail(errno);
    }
    return FileWriter(Way::device, fd, target, {});
}

Result<void, int> FileWriter::write(std::span<const uint8_t> bytes) {
    if (failed_ != 0) {
        return fail(failed_);
    }
    if (buffer_.size() + bytes.size() > BUFFER_BYTES) {
        if (auto flushed = flush(); !flushed) {
            return flushed;
        }
    }
    if (bytes.size() >= BUFFER_BYTES) {
        failed_ = write_all(fd_, bytes);
        written_ += failed_ == 0 ? static_cast<off_t>(bytes.size()) : 0;
        return failed_ == 0 ? Result<void, int>() : fail(failed_);
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return {};
}

Result<void, int> FileWriter::put(uint8_t byte) {
    if (buffer_.size() < BUFFER_BYTES && failed_ == 0) {
        buffer_.push_back(byte);
        return {};
    }
    return write(std::span(&byte, 1));
}

Result<void, int> FileWriter::flush() {
    if (failed_ == 0 && !buffer_.empty()) {
        failed_ = write_all(fd_, buffer_);
        written_ += failed_ == 0 ? static_cast<off_t>(buffer_.size()) : 0;
        buffer_.clear();
    }
    return failed_ == 0 ? Result<void, int>() : fail(failed_);
}

Result<void, int> FileWriter::commit() {
    auto finished = finish();
    if (!finished) {
        abandon();
        return finished;
    }
    done_ = true;
    return {};
}

// Everything up to the point of no return: flushed, cut to length, closed, renamed.
Result<void, int> FileWriter::finish() {
    if (done_) {
        return fail(EBADF);
    }
    if (auto flushed = flush(); !flushed) {
        return flushed;
    }
    if (way_ == Way::in_place && ::ftruncate(fd_, written_) != 0) {
        return fail(errno);
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        return fail(errno); // a write the system took but could not finish
    }
    if (way_ == Way::replace && ::rename(fresh_.c_str(), target_.c_str()) != 0) {
        return fail(errno);
    }
    return {};
}

// Leaves everything as it was before create(); the outcome of putting back is all that can be
// done and is not reported further.
void FileWriter::abandon() {
    if (done_) {
        return;
    }
    done_ = true;
    const bool touched = written_ > 0 || failed_ != 0;
    if (way_ == Way::in_place && fd_ >= 0 && touched) {
        (void)(::lseek(fd_, 0, SEEK_SET) == 0 && write_all(fd_, old_) == 0);
        (void)::ftruncate(fd_, static_cast<off_t>(old_.size()));
    }
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
    if (way_ == Way::replace) {
        ::unlink(fresh_.c_str());
    }
}

Result<void, WriteFailure> write_whole_file(std::string_view dos_name,
                                            std::span<const std::span<const uint8_t>> pieces) {
    auto writer = FileWriter::create(dos_name);
    if (!writer) {
        return fail(WriteFailure{WriteFailure::Step::create, writer.error()});
    }
    for (const auto piece : pieces) {
        if (auto written = writer.value().write(piece); !written) {
            return fail(WriteFailure{WriteFailure::Step::write, written.error()});
        }
    }
    if (auto committed = writer.value().commit(); !committed) {
        return fail(WriteFailure{WriteFailure::Step::write, committed.error()});
    }
    return {};
}

} // namespace files
