// Backups by a second name: a hard link costs nothing and copies nothing, so the old file is
// whole under both names at every instant; a file system without links gets a flushed copy.
#include "files/backup_file.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "files/dos_names.h"
#include "files/temporary_files.h"

namespace files {

namespace {

constexpr int NAME_TRIES = 100;
constexpr size_t PIECE_BYTES = 64 * 1024;

// The system cannot link this entry here, but a copy of a plain file would do.
bool no_link_here(int error) {
    return error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP ||
           error == ENOSYS;
}

// The old file may have been written by a program that never flushed it: once it is the
// backup's only name, it must be on the disk. Links and special files have nothing to flush.
void flush_plain_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        (void)sync_file(fd);
    }
    ::close(fd);
}

// A second name for `entry`, free when it is made, beside `backup`; the errno of the failure.
common::Result<std::string, int> link_beside(const std::string& entry, const std::string& backup) {
    for (int attempt = 0; attempt < NAME_TRIES; ++attempt) {
        auto placeholder = create_temporary_beside(backup, 0600);
        if (!placeholder) {
            return common::fail(placeholder.error());
        }
        // The free name is taken by the link: the placeholder only chose it.
        ::close(placeholder.value().fd);
        ::unlink(placeholder.value().path.c_str());
        if (::link(entry.c_str(), placeholder.value().path.c_str()) == 0) {
            flush_plain_file(placeholder.value().path);
            return std::move(placeholder.value().path);
        }
        if (errno != EEXIST) {
            return common::fail(errno);
        }
    }
    return common::fail(EEXIST);
}

int copy_content(int from, int to) {
    std::array<uint8_t, PIECE_BYTES> piece;
    for (;;) {
        const ssize_t n = ::read(from, piece.data(), piece.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : 0;
        }
        if (const int error = write_all(to, std::span(piece.data(), static_cast<size_t>(n)))) {
            return error;
        }
    }
}

// A flushed copy of the plain file `entry` beside `backup`, with its permissions.
common::Result<std::string, int> copy_beside(const std::string& entry, const std::string& backup,
                                             const struct stat& st) {
    const int from = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (from < 0) {
        return common::fail(errno);
    }
    auto copy = create_temporary_beside(backup, st.st_mode & 0777);
    int error = copy ? copy_content(from, copy.value().fd) : copy.error();
    error = error != 0 ? error : sync_file(copy.value().fd);
    ::close(from);
    if (copy) {
        ::close(copy.value().fd);
        if (error != 0) {
            ::unlink(copy.value().path.c_str());
        }
    }
    if (error != 0) {
        return common::fail(error);
    }
    return std::move(copy.value().path);
}

} // namespace

PendingBackup::PendingBackup(std::string backup, std::string fresh,
                             std::optional<Identity> expected)
    : backup_(std::move(backup)), fresh_(std::move(fresh)), expected_(expected) {}

PendingBackup::PendingBackup(PendingBackup&& other) noexcept
    : backup_(std::move(other.backup_)), fresh_(std::exchange(other.fresh_, {})),
      expected_(other.expected_) {}

PendingBackup& PendingBackup::operator=(PendingBackup&& other) noexcept {
    if (this != &other) {
        if (!fresh_.empty()) {
            ::unlink(fresh_.c_str());
        }
        backup_ = std::move(other.backup_);
        fresh_ = std::exchange(other.fresh_, {});
        expected_ = other.expected_;
    }
    return *this;
}

PendingBackup::~PendingBackup() {
    if (!fresh_.empty()) {
        ::unlink(fresh_.c_str());
    }
}

common::Result<PendingBackup, int> PendingBackup::prepare(std::string_view dos_name,
                                                          std::string_view backup_dos_name) {
    const std::string entry = resolve_dos_name(dos_name);
    const std::string backup = resolve_dos_name(backup_dos_name);
    struct stat backup_st {};
    const bool backup_exists = ::lstat(backup.c_str(), &backup_st) == 0;
    const auto expected = backup_exists ? identity_of(backup_st) : std::nullopt;
    struct stat st {};
    if (::lstat(entry.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            return common::fail(errno);
        }
        return PendingBackup(backup, {}, expected); // nothing to keep
    }
    if (S_ISDIR(st.st_mode)) {
        return common::fail(EISDIR);
    }
    if (backup_exists && S_ISDIR(backup_st.st_mode)) {
        return common::fail(EACCES); // a backup never replaces a folder
    }
    remove_stale_temporaries(backup);
    auto second = link_beside(entry, backup);
    if (!second && no_link_here(second.error()) && S_ISREG(st.st_mode)) {
        second = copy_beside(entry, backup, st);
    }
    if (!second) {
        return common::fail(second.error());
    }
    return PendingBackup(backup, std::move(second.value()), expected);
}

common::Result<void, int> commit_with_backup(FileWriter& file, PendingBackup& backup) {
    if (auto synced = file.sync(); !synced) {
        return synced;
    }
    if (backup.fresh_.empty()) {
        if (auto committed = file.commit(); !committed) {
            return committed;
        }
        if (backup.expected_) {
            (void)::unlink(backup.backup_.c_str());
            sync_folder(folder_of(backup.backup_));
        }
        return {};
    }
    if (auto kept =
            replace_entry(backup.fresh_, backup.backup_, backup.expected_, ReadOnly::refuse);
        !kept) {
        return kept;
    }
    backup.fresh_.clear();
    return file.commit();
}

} // namespace files
