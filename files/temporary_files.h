// The new file a save writes beside the name it will take: created exclusively under a name of
// its own, and locked while its writer lives, so that one left by a killed save is known for
// what it is and removed at the next save of the same name.
#pragma once

#include <string>

#include "common/result.h"

namespace files {

struct TemporaryFile {
    int fd = -1;      // open for writing, locked; closing it ends the lock
    std::string path; // beside the name it is for
};

// The name's last part, then six characters of the system's choosing and ".tmp", so that one
// left by a crash shows what it is; a last part too long for that is cut so the whole fits the
// longest name a folder takes. Made with the given permissions (before the umask).
common::Result<TemporaryFile, int> create_temporary_beside(const std::string& target, mode_t mode);

// Removes the temporary files of `target` that no living writer holds: those a killed or
// crashed save left behind. Only the user's own plain files are removed.
void remove_stale_temporaries(const std::string& target);

} // namespace files
