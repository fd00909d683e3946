// Support of the hostile-environment tests, with the helpers of support/ they share (programs
// run as children, a file size limit for the test process, the sprite cutter on its main
// screen): a folder given to the ordinary user a child runs as when the tests run as root, a
// picture whose every 64 x 64 square differs, and a folder's contents in short.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "host/key_script.h"
#include "sprite_cutter/core/text_screen.h"
#include "sprite_cutter/shell/main_menu.h"
#include "sprite_cutter/shell/sprite_cutter.h"
#include "support/child_process.h"
#include "support/dialog_support.h"
#include "support/file_size_limit.h"
#include "support/pcx_fixture.h"
#include "support/test_machine.h"

namespace hostile {

namespace fs = std::filesystem;

using test::ChildOptions;
using test::ChildRun;
using test::FileSizeLimit;
using test::run_child;
using test::running_as_root;
using test::UNPRIVILEGED_ID;

// Gives a folder and everything in it to the unprivileged user when the tests run as root, so
// that a child running as that user owns its files as the user of the program would.
inline void give_to_unprivileged_user(const fs::path& folder) {
    if (!running_as_root()) {
        return;
    }
    ASSERT_EQ(::chown(folder.c_str(), UNPRIVILEGED_ID, UNPRIVILEGED_ID), 0) << folder;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        ASSERT_EQ(::lchown(entry.path().c_str(), UNPRIVILEGED_ID, UNPRIVILEGED_ID), 0)
            << entry.path();
    }
}

// A mode-14 picture (640 x 200) in which every pixel's colour comes from its position, so that
// a sprite captured one pixel off differs from the one expected.
inline std::vector<uint8_t> position_picture() {
    return test::make_pcx_16(640, 200, 640, 200, [](int x, int y) {
        return static_cast<uint8_t>((x * 7 + y * 3 + x / 5) % 16);
    });
}

// The whole folder, one line for each entry: its name, then where it links to, or its size
// and a hash of its contents (so that a failing comparison prints short).
inline std::vector<std::string> folder_contents(const fs::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string line = entry.path().filename().string();
        if (entry.is_symlink()) {
            line += " -> " + fs::read_symlink(entry.path()).string();
        } else {
            const std::string contents = test::read_file(entry.path());
            line += ": " + std::to_string(contents.size()) + " bytes #" +
                    std::to_string(std::hash<std::string>{}(contents));
        }
        entries.push_back(line);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace hostile
