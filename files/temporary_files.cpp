// Temporary files beside their names, and the clearing of those whose writer is gone: a
// writer's lock ends with its process, so a file of the pattern that can be locked has no writer.
#include "files/temporary_files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/replace_entry.h"

namespace files {

namespace {

constexpr const char* RANDOM_PART = "XXXXXX";
constexpr const char* SUFFIX = ".tmp";
constexpr size_t SUFFIX_LENGTH = 4;
constexpr size_t RANDOM_LENGTH = 6;
constexpr size_t ADDED_LENGTH = 1 + RANDOM_LENGTH + SUFFIX_LENGTH; // "." XXXXXX ".tmp"

// The part of the temporary name that comes from the target: its last part, cut to fit.
std::string stem_of(const std::string& target) {
    std::string stem = last_part_of(target);
    if (stem.size() + ADDED_LENGTH > NAME_MAX) {
        stem.resize(NAME_MAX - ADDED_LENGTH);
    }
    return stem;
}

bool is_temporary_of(const std::string& entry, const std::string& stem) {
    if (entry.size() != stem.size() + ADDED_LENGTH || entry.compare(0, stem.size(), stem) != 0 ||
        entry[stem.size()] != '.') {
        return false;
    }
    return entry.compare(entry.size() - SUFFIX_LENGTH, SUFFIX_LENGTH, SUFFIX) == 0;
}

std::string path_in(const std::string& folder, const std::string& entry) {
    return folder == "/" ? "/" + entry : folder + "/" + entry;
}

// Removes the file when it is the user's own plain file and no writer holds it; it is looked
// at again just before, so that a file another save has just taken the name of is not removed.
void remove_if_stale(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && entry_at(path) == identity_of(st)) {
        (void)::unlink(path.c_str());
    }
    ::close(fd);
}

} // namespace

common::Result<TemporaryFile, int> create_temporary_beside(const std::string& target, mode_t mode) {
    const std::string folder = folder_of(target);
    std::string path = path_in(folder, stem_of(target) + "." + RANDOM_PART + SUFFIX);
    // A name not yet taken, created exclusively: never one that is there already.
    const int fd = ::mkostemps(path.data(), SUFFIX_LENGTH, O_CLOEXEC);
    if (fd < 0) {
        return common::fail(errno);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::flock(fd, LOCK_EX) != 0 || ::fchmod(fd, mode & ~mask) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        return common::fail(error);
    }
    return TemporaryFile{fd, std::move(path)};
}

void remove_stale_temporaries(const std::string& target) {
    const std::string folder = folder_of(target);
    const std::string stem = stem_of(target);
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (is_temporary_of(entry->d_name, stem)) {
            remove_if_stale(path_in(folder, entry->d_name));
        }
    }
    ::closedir(entries);
}

} // namespace files
