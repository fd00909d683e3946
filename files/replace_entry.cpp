// Flushing and the one-step change of a name: renameat2's exchange lets the save look at what
// it took the name from, and give the name back when that is not what it checked.
#include "files/replace_entry.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "files/file_access.h"

namespace files {

namespace {

#if defined(__linux__) && defined(RENAME_EXCHANGE)
// 0, or the errno of the rename; ENOSYS where the system has no such rename.
int rename_with(const std::string& from, const std::string& to, unsigned flags) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0 ? 0 : errno;
}
constexpr unsigned EXCHANGE = RENAME_EXCHANGE;
constexpr unsigned NO_REPLACE = RENAME_NOREPLACE;
#else
int rename_with(const std::string&, const std::string&, unsigned) {
    return ENOSYS;
}
constexpr unsigned EXCHANGE = 0;
constexpr unsigned NO_REPLACE = 0;
#endif

// A file system (or a system) without the one-step renames: the check and the rename are two
// steps there, the best that can be done.
bool unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP;
}

int changed_error(const std::string& path) {
    return is_read_only(path) ? EACCES : EEXIST;
}

bool holds(const std::string& path, std::optional<Identity> expected, ReadOnly read_only) {
    return entry_at(path) == expected && (read_only == ReadOnly::replace || !is_read_only(path));
}

common::Result<void, int> plain_rename(const std::string& fresh, const std::string& target,
                                       std::optional<Identity> expected, ReadOnly read_only) {
    if (!holds(target, expected, read_only)) {
        return common::fail(changed_error(target));
    }
    if (::rename(fresh.c_str(), target.c_str()) != 0) {
        return common::fail(errno);
    }
    return {};
}

// Where the name held nothing: taken only while it still holds nothing.
common::Result<void, int> fill_name(const std::string& fresh, const std::string& target,
                                    ReadOnly read_only) {
    const int error = rename_with(fresh, target, NO_REPLACE);
    if (error == EEXIST) {
        return common::fail(changed_error(target));
    }
    if (unsupported(error)) {
        return plain_rename(fresh, target, std::nullopt, read_only);
    }
    return error == 0 ? common::Result<void, int>() : common::fail(error);
}

// Where the name held a file: the two entries change places, then the one now beside the name
// is looked at; the expected file goes, anything else gets the name back.
common::Result<void, int> swap_name(const std::string& fresh, const std::string& target,
                                    Identity expected, ReadOnly read_only) {
    const int error = rename_with(fresh, target, EXCHANGE);
    if (error == ENOENT && !entry_at(target)) {
        return fill_name(fresh, target, read_only); // the old file went: nothing to keep
    }
    if (unsupported(error)) {
        return plain_rename(fresh, target, expected, read_only);
    }
    if (error != 0) {
        return common::fail(error);
    }
    if (!holds(fresh, expected, read_only)) {
        const int changed = changed_error(fresh);
        (void)rename_with(fresh, target, EXCHANGE);
        return common::fail(changed);
    }
    (void)::unlink(fresh.c_str());
    return {};
}

} // namespace

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string last_part_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<Identity> identity_of(const struct stat& st) {
    return Identity{st.st_dev, st.st_ino};
}

std::optional<Identity> entry_at(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return identity_of(st);
}

int sync_file(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

common::Result<void, int> replace_entry(const std::string& fresh, const std::string& target,
                                        std::optional<Identity> expected, ReadOnly read_only) {
    auto replaced = expected ? swap_name(fresh, target, *expected, read_only)
                             : fill_name(fresh, target, read_only);
    if (replaced) {
        sync_folder(folder_of(target));
    }
    return replaced;
}

} // namespace files
