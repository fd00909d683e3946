// The joined font goes to a new file beside the output, which is renamed into the output's
// place only when it is complete, so an earlier font survives a full disk or a failed write.
#include "font_joiner/font_output.h"

#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace font_joiner {

namespace fs = std::filesystem;

namespace {

using Pieces = std::span<const std::span<const uint8_t>>;

// How many names beside the output are tried for the new file before giving up.
constexpr int NEW_FILE_ATTEMPTS = 100;

// Writes every piece in order and flushes; true when the system took every byte.
bool write_pieces(std::FILE* file, Pieces pieces) {
    for (const std::span<const uint8_t> piece : pieces) {
        if (std::fwrite(piece.data(), 1, piece.size(), file) != piece.size()) {
            return false;
        }
    }
    return std::fflush(file) == 0;
}

// The file the bytes must reach: the output name followed through symbolic links, so that a
// link keeps pointing at the font and a link to a device is written through.
fs::path output_target(const fs::path& path) {
    std::error_code error;
    fs::path target = fs::weakly_canonical(path, error);
    return error ? path : target;
}

// The read-only attribute of DOS, as the owner's write permission: root may write any file,
// so the permission bits themselves are asked.
bool owner_may_write(fs::perms permissions) {
    return (permissions & fs::perms::owner_write) != fs::perms::none;
}

// Creates a file of a name not yet taken in the target's folder. Exclusive creation ("x")
// never reuses or follows anything that appeared under that name meanwhile.
std::optional<std::pair<std::FILE*, fs::path>> create_file_beside(const fs::path& target) {
    for (int attempt = 0; attempt < NEW_FILE_ATTEMPTS; ++attempt) {
        fs::path candidate = target;
        candidate += "." + std::to_string(attempt) + ".new";
        std::error_code error;
        if (fs::exists(fs::symlink_status(candidate, error))) {
            continue;
        }
        std::FILE* file = std::fopen(candidate.c_str(), "wbx");
        if (file == nullptr) {
            return std::nullopt;
        }
        return std::make_pair(file, candidate);
    }
    return std::nullopt;
}

pc::Result<void, OutputError> write_and_replace(const fs::path& target, Pieces pieces) {
    const auto created = create_file_beside(target);
    if (!created) {
        return pc::fail(OutputError::CREATE);
    }
    const auto& [file, new_file] = *created;
    const bool written = write_pieces(file, pieces);
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written && closed) {
        fs::rename(new_file, target, error);
        if (!error) {
            return {};
        }
    }
    fs::remove(new_file, error);
    return pc::fail(OutputError::WRITE);
}

// A device has no contents to keep and must not be replaced by a file: write straight to it.
pc::Result<void, OutputError> write_in_place(const fs::path& target, Pieces pieces) {
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (file == nullptr) {
        return pc::fail(OutputError::CREATE);
    }
    const bool written = write_pieces(file, pieces);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        return pc::fail(OutputError::WRITE);
    }
    return {};
}

} // namespace

pc::Result<void, OutputError> write_font_file(const fs::path& path, Pieces pieces) {
    const fs::path target = output_target(path);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status)) {
        if (fs::is_directory(status) || !owner_may_write(status.permissions())) {
            return pc::fail(OutputError::CREATE);
        }
        if (!fs::is_regular_file(status)) {
            return write_in_place(target, pieces);
        }
    }
    return write_and_replace(target, pieces);
}

} // namespace font_joiner
