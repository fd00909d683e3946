// The one way the programs write a file: an earlier file of the name is replaced only by a
// complete new one, so a full disk, a file-size limit, any failed write, a kill or a power cut
// leaves it exactly as it was, and a file the user may not write is never touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

#include "common/result.h"
#include "files/kept_copy.h"
#include "files/replace_entry.h"

namespace files {

// Makes a write past the process's file-size limit fail with EFBIG ("File too large"), which
// the writer reports, instead of the signal that would end the program. Each program calls it
// once at its start.
void ignore_file_size_signal();

// Hands all of `bytes` to the system at the descriptor's position, as many writes as it takes;
// 0, or the errno of the write that failed.
int write_all(int fd, std::span<const uint8_t> bytes);

// Writes a file under a DOS name. The bytes are buffered and go to the system as the buffer
// fills, at flush() and at commit(); errors carry errno.
//
// Where the bytes go, by what the name (followed through symbolic links) is:
// - nothing yet, or a plain file in a folder the process may write: a new file beside it,
//   created exclusively, flushed to the disk, and put under the name in one step at commit(),
//   the folder flushed after; a replaced file's permissions and owner are kept;
// - a plain file in a folder the process may not write, one whose owner cannot be kept (only
//   root may give a file away), or one that other names are linked to (so that every name keeps
//   seeing the file): the file itself, rewritten in place after its old content has been kept,
//   whole and flushed, in the temporary folder (KeptCopy), which puts it back if the write fails
//   or is cut short;
// - a device: the device itself, never waiting;
// - a folder, a named pipe or a socket: refused (EISDIR, ENXIO);
// - a read-only file (files::is_read_only): refused with EACCES, also when one takes the name
//   while the write runs.
// A writer destroyed without a successful commit() leaves everything as it was before
// create(): no new file is left behind and a file written in place gets its old content back.
// Killed at any instant, it leaves the name holding the old content or the new one, whole, or
// the old content whole in the kept copy; the next write of the name removes what a killed
// writer left beside it, and puts a kept copy back.
class FileWriter {
public:
    static common::Result<FileWriter, int> create(std::string_view dos_name);
    // The same for a path of the host, as a user names it outside the programs.
    static common::Result<FileWriter, int> create_at(const std::string& host_path);
    // A new file under the DOS name itself, whatever the name holds now (a link is not followed
    // and no file is written in place); the entry there goes at commit(), unless it has changed
    // since. A plain file's permissions are kept, and its owner where the system allows. For a
    // save that has kept the old entry under another name first.
    static common::Result<FileWriter, int> create_fresh(std::string_view dos_name);

    FileWriter(FileWriter&& other) noexcept;
    FileWriter& operator=(FileWriter&& other) noexcept;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    // Adds bytes; fails when the buffer could not go to the system (and from then on).
    common::Result<void, int> write(std::span<const uint8_t> bytes);
    common::Result<void, int> put(uint8_t byte);
    // Hands every buffered byte to the system.
    common::Result<void, int> flush();
    // Hands every byte to the disk, so a save can take its next step knowing they are there.
    common::Result<void, int> sync();
    // Flushes to the disk and puts the new content under the name. On failure everything is
    // left as it was before create().
    common::Result<void, int> commit();

private:
    enum class Way { replace, in_place, device };
    FileWriter(Way way, int fd, std::string target);
    static common::Result<FileWriter, int> create_beside(const std::string& target,
                                                         const struct stat* old);
    static common::Result<FileWriter, int> create_in_place(const std::string& target, int fd,
                                                           const struct stat& old);
    static common::Result<FileWriter, int> create_for_device(const std::string& target);
    void abandon();
    common::Result<void, int> finish();

    Way way_ = Way::replace;
    int fd_ = -1;
    std::string target_;                    // the file that gets the content
    std::string fresh_;                     // Way::replace: the new file beside it
    std::optional<Identity> expected_;      // Way::replace: what the name held at the check
    ReadOnly read_only_ = ReadOnly::refuse; // Way::replace: whether that may be read-only then
    std::optional<KeptCopy> kept_;          // Way::in_place: the old content
    std::vector<uint8_t> buffer_;           // bytes not yet handed to the system
    off_t written_ = 0;                     // bytes handed to the system
    int failed_ = 0;                        // the errno of the first failed write
    bool synced_ = false;                   // every byte written is on the disk
    bool done_ = false;                     // committed, or abandoned
};

// Writes `bytes` as the whole file `dos_name`: create(), write(), commit() in one. The error
// says at which step it failed.
struct WriteFailure {
    enum class Step { create, write };
    Step step;
    int error;
};
common::Result<void, WriteFailure>
write_whole_file(std::string_view dos_name, std::span<const std::span<const uint8_t>> pieces);

} // namespace files
