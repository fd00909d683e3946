// The last steps of every save: what is written reaches the disk before it takes a name, a name
// changes hands in one step, and the folder's new entry reaches the disk too, so a kill or a
// power cut at any instant leaves the name holding the old file or the new one, whole.
#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

#include "common/result.h"

namespace files {

// The folder part of a host path ("." for a bare name, "/" at the root).
std::string folder_of(const std::string& path);
// The last part of a host path.
std::string last_part_of(const std::string& path);

// Which entry a name held when a save looked at it: its file, or nothing.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};
std::optional<Identity> identity_of(const struct stat& st);
// The entry at the path itself (a link is not followed); nothing when there is none.
std::optional<Identity> entry_at(const std::string& path);

// Hands the file's written bytes to the disk: 0, or the errno of the failure.
int sync_file(int fd);
// Hands the folder's entries to the disk; a folder that cannot be opened for it is passed over,
// as nothing more can be done for it.
void sync_folder(const std::string& folder);

// Whether a file that is read-only when the name changes hands is replaced: the writer never
// replaces one; the sprite save, whose old sprite becomes the backup, does.
enum class ReadOnly { refuse, replace };

// Puts the file at `fresh` (beside `target`) under `target` in one step, but only while
// `target` still holds what the save checked (`expected`: that entry, or nothing); the entry it
// held goes. A name that has changed since the check is left as it is: EACCES when it now holds
// a read-only file, EEXIST otherwise. The folder is flushed after the step.
common::Result<void, int> replace_entry(const std::string& fresh, const std::string& target,
                                        std::optional<Identity> expected, ReadOnly read_only);

} // namespace files
