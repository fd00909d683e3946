// The writer: a new file beside the old one that takes its name when complete and on the disk,
// or the old file rewritten in place with its content kept aside until the new one is whole.
#include "files/file_writer.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "files/dos_names.h"
#include "files/file_access.h"
#include "files/temporary_files.h"

namespace files {

namespace {

constexpr size_t BUFFER_BYTES = 64 * 1024;
constexpr mode_t NEW_FILE_MODE = 0666; // before the umask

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

// Gives the new file the old one's owner (false when only root could) and permissions.
bool keep_owner(int fd, const struct stat& old) {
    return (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) ||
           ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

bool keep_permissions(int fd, const struct stat& old) {
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

void close_and_remove(const TemporaryFile& file) {
    ::close(file.fd);
    ::unlink(file.path.c_str());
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

FileWriter::FileWriter(Way way, int fd, std::string target)
    : way_(way), fd_(fd), target_(std::move(target)) {
    buffer_.reserve(BUFFER_BYTES);
}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : way_(other.way_), fd_(std::exchange(other.fd_, -1)), target_(std::move(other.target_)),
      fresh_(std::move(other.fresh_)), expected_(other.expected_), read_only_(other.read_only_),
      kept_(std::move(other.kept_)), buffer_(std::move(other.buffer_)), written_(other.written_),
      failed_(other.failed_), synced_(other.synced_), done_(std::exchange(other.done_, true)) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
    if (this != &other) {
        abandon();
        way_ = other.way_;
        fd_ = std::exchange(other.fd_, -1);
        target_ = std::move(other.target_);
        fresh_ = std::move(other.fresh_);
        expected_ = other.expected_;
        read_only_ = other.read_only_;
        kept_ = std::move(other.kept_);
        buffer_ = std::move(other.buffer_);
        written_ = other.written_;
        failed_ = other.failed_;
        synced_ = other.synced_;
        done_ = std::exchange(other.done_, true);
    }
    return *this;
}

FileWriter::~FileWriter() {
    abandon();
}

common::Result<FileWriter, int> FileWriter::create(std::string_view dos_name) {
    return create_at(resolve_dos_name(dos_name));
}

common::Result<FileWriter, int> FileWriter::create_at(const std::string& host_path) {
    const std::string target = target_of(host_path);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            return common::fail(errno);
        }
        return create_beside(target, nullptr);
    }
    if (S_ISDIR(st.st_mode)) {
        return common::fail(EISDIR);
    }
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        return common::fail(ENXIO); // a pipe would make the program wait for its reader
    }
    if (!S_ISREG(st.st_mode)) {
        return create_for_device(target);
    }
    if (is_read_only(target)) {
        // A file on a file system mounted read-only says so, rather than "Permission denied".
        const bool read_only_disk =
            ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EROFS;
        return common::fail(read_only_disk ? EROFS : EACCES);
    }
    const int fd = ::open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = fd < 0 ? errno : EACCES;
        if (fd >= 0) {
            ::close(fd);
        }
        return common::fail(error);
    }
    put_back_kept_copies(fd, st, target); // what a rewrite cut short left of it
    if (may_write_folder(target) && st.st_nlink == 1) {
        auto beside = create_beside(target, &st);
        if (beside || beside.error() != EPERM) {
            ::close(fd);
            return beside;
        }
    }
    return create_in_place(target, fd, st);
}

common::Result<FileWriter, int> FileWriter::create_fresh(std::string_view dos_name) {
    const std::string target = resolve_dos_name(dos_name);
    struct stat st {};
    const bool exists = ::lstat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        return common::fail(errno);
    }
    if (exists && S_ISDIR(st.st_mode)) {
        return common::fail(EISDIR);
    }
    remove_stale_temporaries(target);
    auto fresh = create_temporary_beside(target, NEW_FILE_MODE);
    if (!fresh) {
        return common::fail(fresh.error());
    }
    if (exists && S_ISREG(st.st_mode)) {
        (void)keep_owner(fresh.value().fd, st); // the file is the user's own where it cannot be
        if (!keep_permissions(fresh.value().fd, st)) {
            const int error = errno;
            close_and_remove(fresh.value());
            return common::fail(error);
        }
    }
    FileWriter writer(Way::replace, fresh.value().fd, target);
    writer.fresh_ = std::move(fresh.value().path);
    writer.expected_ = exists ? identity_of(st) : std::nullopt;
    writer.read_only_ = ReadOnly::replace;
    return writer;
}

// A new file of a free name beside the target, with the old file's permissions and owner; EPERM
// when the owner cannot be kept.
common::Result<FileWriter, int> FileWriter::create_beside(const std::string& target,
                                                          const struct stat* old) {
    remove_stale_temporaries(target);
    auto fresh = create_temporary_beside(target, NEW_FILE_MODE);
    if (!fresh) {
        return common::fail(fresh.error());
    }
    if (old != nullptr &&
        !(keep_owner(fresh.value().fd, *old) && keep_permissions(fresh.value().fd, *old))) {
        close_and_remove(fresh.value());
        return common::fail(EPERM);
    }
    FileWriter writer(Way::replace, fresh.value().fd, target);
    writer.fresh_ = std::move(fresh.value().path);
    writer.expected_ = old != nullptr ? identity_of(*old) : std::nullopt;
    return writer;
}

// The target itself, open as `fd`, once its content is kept aside.
common::Result<FileWriter, int> FileWriter::create_in_place(const std::string& target, int fd,
                                                            const struct stat& old) {
    const int flags = ::fcntl(fd, F_GETFL);
    auto kept = KeptCopy::make(fd, target, old);
    // The copy looked for the file's holes, which moves its position: the new bytes start at 0.
    if (!kept || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        ::lseek(fd, 0, SEEK_SET) != 0) {
        const int error = kept ? errno : kept.error();
        ::close(fd);
        return common::fail(error);
    }
    FileWriter writer(Way::in_place, fd, target);
    writer.kept_ = std::move(kept.value());
    return writer;
}

// A device has no content to keep and cannot be replaced by a file: written straight to,
// without ever waiting for it.
common::Result<FileWriter, int> FileWriter::create_for_device(const std::string& target) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return common::fail(errno);
    }
    return FileWriter(Way::device, fd, target);
}

common::Result<void, int> FileWriter::write(std::span<const uint8_t> bytes) {
    if (failed_ != 0) {
        return common::fail(failed_);
    }
    synced_ = false;
    if (buffer_.size() + bytes.size() > BUFFER_BYTES) {
        if (auto flushed = flush(); !flushed) {
            return flushed;
        }
    }
    if (bytes.size() >= BUFFER_BYTES) {
        failed_ = write_all(fd_, bytes);
        written_ += failed_ == 0 ? static_cast<off_t>(bytes.size()) : 0;
        return failed_ == 0 ? common::Result<void, int>() : common::fail(failed_);
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return {};
}

common::Result<void, int> FileWriter::put(uint8_t byte) {
    if (buffer_.size() < BUFFER_BYTES && failed_ == 0) {
        buffer_.push_back(byte);
        synced_ = false;
        return {};
    }
    return write(std::span(&byte, 1));
}

common::Result<void, int> FileWriter::flush() {
    if (failed_ == 0 && !buffer_.empty()) {
        failed_ = write_all(fd_, buffer_);
        written_ += failed_ == 0 ? static_cast<off_t>(buffer_.size()) : 0;
        buffer_.clear();
    }
    return failed_ == 0 ? common::Result<void, int>() : common::fail(failed_);
}

common::Result<void, int> FileWriter::sync() {
    if (done_) {
        return common::fail(EBADF);
    }
    if (auto flushed = flush(); !flushed) {
        return flushed;
    }
    // A file rewritten in place is cut to the new length first, so its old tail never follows
    // the new bytes on the disk.
    if (way_ == Way::in_place && ::ftruncate(fd_, written_) != 0) {
        return common::fail(errno);
    }
    if (way_ != Way::device && !synced_) {
        if (const int error = sync_file(fd_)) {
            failed_ = error;
            return common::fail(error);
        }
    }
    synced_ = true;
    return {};
}

common::Result<void, int> FileWriter::commit() {
    auto finished = finish();
    if (!finished) {
        abandon();
        return finished;
    }
    done_ = true;
    return {};
}

// Everything up to the point of no return: on the disk, cut to length, under the name, closed.
common::Result<void, int> FileWriter::finish() {
    if (auto synced = sync(); !synced) {
        return synced;
    }
    if (way_ == Way::replace) {
        if (auto replaced = replace_entry(fresh_, target_, expected_, read_only_); !replaced) {
            return replaced;
        }
        fresh_.clear(); // it is the target now
    }
    const int fd = std::exchange(fd_, -1);
    const bool closed = ::close(fd) == 0;
    if (way_ == Way::in_place) {
        kept_->discard(); // the new content is whole on the disk
    }
    if (!closed && way_ == Way::device) {
        return common::fail(errno); // a write the device took but could not finish
    }
    return {};
}

// Leaves everything as it was before create(); the outcome of putting back is all that can be
// done (a copy that cannot be put back is kept, and its place told) and is not reported further.
void FileWriter::abandon() {
    if (done_) {
        return;
    }
    done_ = true;
    if (way_ == Way::in_place && fd_ >= 0) {
        const bool touched = written_ > 0 || failed_ != 0 || synced_;
        if (touched) {
            (void)kept_->put_back(fd_);
        } else {
            kept_->discard();
        }
    }
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
    if (!fresh_.empty()) {
        ::unlink(fresh_.c_str());
    }
}

common::Result<void, WriteFailure>
write_whole_file(std::string_view dos_name, std::span<const std::span<const uint8_t>> pieces) {
    auto writer = FileWriter::create(dos_name);
    if (!writer) {
        return common::fail(WriteFailure{WriteFailure::Step::create, writer.error()});
    }
    for (const auto piece : pieces) {
        if (auto written = writer.value().write(piece); !written) {
            return common::fail(WriteFailure{WriteFailure::Step::write, written.error()});
        }
    }
    if (auto committed = writer.value().commit(); !committed) {
        return common::fail(WriteFailure{WriteFailure::Step::write, committed.error()});
    }
    return {};
}

} // namespace files
