// The file work of the three programs on DOS names: opening for reading that never blocks and
// takes only plain files, DOS's read-only rule, delete and rename as DOS does them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "common/result.h"

namespace files {

// DOS's read-only attribute, on the host: an existing plain file whose owner may not write it
// (whoever runs the program, root included), or one this process may not write. Nothing else
// (a missing file, a folder, a device) counts as read-only.
bool is_read_only(const std::string& host_path);

// What a host path stands for when it is neither a plain file nor a folder: "a device, not a
// file", "a named pipe, not a file" or "a socket, not a file"; empty otherwise. For the tools of
// the project's own, which name the reason a file is not read or written where the programs
// call it missing, as DOS does.
std::string not_a_file(const std::string& host_path);

// Opens the host file for reading. Never waits: a named pipe or a device is refused as if it
// were not there (ENOENT), a folder with EISDIR, so only a plain file opens. Returns the file
// descriptor (close-on-exec), or the errno of the failure.
common::Result<int, int> open_for_reading(const std::string& host_path);

// Reads from `fd` until `into` is full or the file ends, going on after an interrupted read.
// The bytes read, or the errno of a failed read.
common::Result<size_t, int> read_up_to(int fd, std::span<uint8_t> into);

// The same for a DOS name, as a binary stream; null with errno set when it does not open.
std::FILE* open_read_stream(std::string_view dos_name);

// Deletes a file by its DOS name, as DOS does: a read-only file is refused with EACCES
// ("Permission denied"), a folder is not removed (the host's error). 0, or -1 with errno.
int delete_file(std::string_view dos_name);

// Whether delete_file would refuse the file with EACCES ("Permission denied"): a read-only
// file, or one in a folder the process may not write. 0 when it could be deleted or is not
// there; EISDIR for a folder, which is not deleted.
int check_deletable(std::string_view dos_name);

// Renames a file, as DOS does: an existing file of the new name is never replaced (EACCES),
// a missing old name gives ENOENT. 0, or -1 with errno.
int rename_file(std::string_view old_name, std::string_view new_name);

} // namespace files
