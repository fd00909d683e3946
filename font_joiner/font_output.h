// Writing the joined font so that a failed write never leaves a half-written font in place of
// an earlier one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "pc/result.h"

namespace font_joiner {

enum class OutputError {
    CREATE, // the output cannot be made: missing folder, read-only file, a folder of that name
    WRITE,  // a write, the close or the final replacement failed
};

// Writes `pieces` one after another as the file `path`, following symbolic links. The bytes go
// to a new file beside the target, which replaces it only once every write and the close have
// succeeded; on failure the new file is removed and an earlier file is left as it was. A target
// that is an existing file whose owner may not write it counts as read-only and is refused
// (whoever runs the program). A target that is not a plain file (a device) is written in place.
// The new file gets ordinary read and write permission.
pc::Result<void, OutputError> write_font_file(const std::filesystem::path& path,
                                              std::span<const std::span<const uint8_t>> pieces);

} // namespace font_joiner
