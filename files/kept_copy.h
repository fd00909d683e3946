// The old content of a file that must be rewritten where it is (its folder closed to the user,
// or other names linked to it), kept in the temporary folder until the new content is whole:
// a kill at any instant leaves the old content whole in the file or in the copy, and the next
// write of the file puts a copy left behind back.
#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

#include "common/result.h"

namespace files {

class KeptCopy {
public:
    // Copies the content of the open file `fd` (`target`, of status `st`) into a new file of
    // the user's own folder "rewrite-kept.UID" in the temporary folder ($TMPDIR, else the
    // system's; made 0700 when missing, refused when it is not the user's own and closed to
    // others), in bounded pieces, keeping its holes;
    // flushed, then marked complete and flushed again before any byte of the file may change.
    static common::Result<KeptCopy, int> make(int fd, const std::string& target,
                                              const struct stat& st);

    KeptCopy(KeptCopy&& other) noexcept;
    KeptCopy& operator=(KeptCopy&& other) noexcept;
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;
    ~KeptCopy(); // closes; the copy itself goes only by put_back() or discard()

    // Writes the old content back into `fd`, cut to its length and flushed, then removes the
    // copy; a copy that could not be put back stays, and a line on the standard error says
    // where it is.
    common::Result<void, int> put_back(int fd);
    // Removes the copy: the file's new content is whole.
    void discard();

private:
    KeptCopy(int fd, std::string path, off_t size);

    int fd_ = -1;      // the copy, open and locked while its writer lives
    std::string path_; // in the temporary folder
    off_t size_ = 0;   // of the old content
};

// Puts back into the file (`fd` open for writing, of status `st`, at `target`) every complete
// copy that a rewrite cut short left of it, and removes the copies it left incomplete (the file
// was not yet touched then). Only the user's own copies are taken.
void put_back_kept_copies(int fd, const struct stat& st, const std::string& target);

// At a program's start: puts back every complete copy of the user's that a rewrite cut short
// left, into its file where that is still the file it was copied from, and removes those left
// incomplete; of a copy whose file has gone or been replaced, a line on the standard error says
// where it is. Copies a living writer holds are passed over.
void put_back_cut_short_rewrites();

} // namespace files
