// A built program that another user may run. A child that has dropped root's rights cannot
// reach a program inside a folder only its owner may enter (a clone in a home folder or in a
// private temporary folder), so it runs a copy in a folder of its own under the system's
// temporary folder, open to all and removed with the copy. The copy needs nothing beside it:
// the ROM fonts are read from the system's font folder, their glyphs are drawn into the
// program, the libraries it loads (the sanitizers' runtime too) are found on the loader's own
// paths, and the files it works on are in the folder it is started in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "support/test_helpers.h"

namespace test {

// The first folder on the way to `path` (itself included) that other users may not pass
// through, or nothing when they reach it.
inline std::optional<std::filesystem::path> closed_to_others(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::optional<fs::path> closed;
    for (fs::path folder = fs::absolute(path); !folder.empty(); folder = folder.parent_path()) {
        std::error_code error;
        const fs::perms perms = fs::status(folder, error).permissions();
        if (error || (perms & fs::perms::others_exec) == fs::perms::none) {
            closed = folder; // keep going: the one nearest the root stops the others first
        }
        if (folder == folder.root_path()) {
            break;
        }
    }
    return closed;
}

class ProgramCopy {
public:
    // Copies `program`; error() says why when that fails.
    explicit ProgramCopy(const std::filesystem::path& program) {
        namespace fs = std::filesystem;
        constexpr fs::perms open_to_all = fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec;
        std::error_code error;
        fs::permissions(folder_.path(), open_to_all, error);
        const fs::path copy = folder_ / program.filename().string();
        if (!error) {
            fs::copy_file(program, copy, error);
        }
        if (!error) {
            fs::permissions(copy, open_to_all, error);
        }
        if (error) {
            error_ = "cannot copy " + program.string() + " into " + folder_.path().string() + ": " +
                     error.message();
        } else if (const auto closed = closed_to_others(folder_.path())) {
            error_ = "the copy of " + program.string() + " is in " + closed->string() +
                     ", which other users may not enter (is TMPDIR a private folder?)";
        } else {
            path_ = copy.string();
        }
    }

    // The copy's path; empty when there is none.
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    TempDir folder_;
    std::string path_;
    std::string error_;
};

} // namespace test
