// The old file of a name kept under a backup name, as a step of a save that a kill at any
// instant leaves whole: the old entry gets a second name beside the backup (a link, or a copy
// where the file system has no links), which takes the backup's name in one step only when the
// new file is ready to take the old one's. Until then the older backup stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "files/file_writer.h"
#include "files/replace_entry.h"

namespace files {

class PendingBackup {
public:
    // Gets the old entry of `dos_name` ready to become `backup_dos_name`. Nothing to keep when
    // the name holds nothing. Fails with EACCES when the backup name holds a folder (which a
    // backup never replaces), EISDIR when the name does, and with the system's reason when the
    // second name cannot be made (a folder closed to writing, a read-only file system).
    static common::Result<PendingBackup, int> prepare(std::string_view dos_name,
                                                      std::string_view backup_dos_name);

    PendingBackup(PendingBackup&& other) noexcept;
    PendingBackup& operator=(PendingBackup&& other) noexcept;
    PendingBackup(const PendingBackup&) = delete;
    PendingBackup& operator=(const PendingBackup&) = delete;
    ~PendingBackup(); // without commit(), the second name goes and the older backup stays

private:
    friend common::Result<void, int> commit_with_backup(FileWriter& file, PendingBackup& backup);
    PendingBackup(std::string backup, std::string fresh, std::optional<Identity> expected);

    std::string backup_;               // the backup's host path
    std::string fresh_;                // the second name of the old entry, beside the backup
    std::optional<Identity> expected_; // what the backup name held when it was looked at
};

// The end of a save that keeps a backup, in the order that a kill at any instant leaves the
// name holding the old file or the new one, and the backup the older one or the old one: the
// new file on the disk, then the old entry under the backup name, then the new file under its
// name. Where there was no old entry, the older backup is deleted once the new file has its
// name, as the backup step has always done. On failure the name keeps the old file.
common::Result<void, int> commit_with_backup(FileWriter& file, PendingBackup& backup);

} // namespace files
