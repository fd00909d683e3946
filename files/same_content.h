// Whether a file already holds exactly the bytes a program is about to write, so that writing
// it again can be left out: a build tool that runs a step again whose result has not changed
// then costs no flush to the disk and no new file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace files {

// True when the DOS name is a plain file the user may write that holds exactly the pieces one
// after another; its modification time is then renewed (as a write would have), and its bytes
// are handed to the disk, since another program may have left them in memory only.
// False in every other case (no such file, other bytes, a link, a device, any failure): the
// file is then as it was, and the caller writes it as usual.
bool renew_if_same(std::string_view dos_name, std::span<const std::span<const uint8_t>> pieces);

} // namespace files
