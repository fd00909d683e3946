// Support of the hostile-environment tests: the sprite cutter on its main screen in a folder of
// its own; running a program as a child with a limit on the size of the files it may write, or
// as an ordinary user when the tests run as root (whom folder permissions do not stop), and
// measuring the child's peak memory; a file size limit for the test process itself; a picture
// whose every 64 x 64 square differs; and a folder's contents in short.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "host/key_script.h"
#include "sprite_cutter/shell/main_menu.h"
#include "sprite_cutter/shell/sprite_cutter.h"
#include "sprite_cutter/shell/text_screen.h"
#include "support/dialog_support.h"
#include "support/pcx_fixture.h"
#include "support/test_machine.h"

namespace hostile {

namespace fs = std::filesystem;

// The user and group that an unprivileged child runs as when the tests run as root.
constexpr uid_t UNPRIVILEGED_ID = 65534;

inline bool running_as_root() {
    return ::geteuid() == 0;
}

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

struct ChildOptions {
    fs::path cwd;
    std::optional<rlim_t> file_size_limit; // the most bytes any file may grow to
    bool unprivileged = false;             // drop root's rights before the program starts
    unsigned timeout_seconds = 300;        // a program still running then is ended (SIGALRM)
};

struct ChildRun {
    int status = -1;
    std::string out;
    std::string err;
    long peak_memory_kb = 0; // the child's own peak resident size
};

namespace detail {

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] inline void start_program(const std::vector<char*>& argv, const ChildOptions& options,
                                       int out_fd, int err_fd) {
    const int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd < 0 || ::dup2(null_fd, 0) < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0 ||
        ::chdir(options.cwd.c_str()) != 0) {
        ::_exit(127);
    }
    if (options.file_size_limit) {
        // The signal of a write past the limit ends the program unless the program itself
        // ignores it, as each must, to report the write's failure instead.
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{*options.file_size_limit, *options.file_size_limit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(127);
        }
    }
    ::alarm(options.timeout_seconds); // the timer outlives exec: a hang ends the run
    if (options.unprivileged && running_as_root()) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(UNPRIVILEGED_ID) != 0 ||
            ::setuid(UNPRIVILEGED_ID) != 0) {
            ::_exit(127);
        }
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

} // namespace detail

// Runs exe with args, its standard output and error caught in files of a folder of its own.
inline ChildRun run_child(const std::string& exe, const std::vector<std::string>& args,
                          const ChildOptions& options) {
    const test::TempDir capture;
    const fs::path out_path = capture / "out";
    const fs::path err_path = capture / "err";
    const int out_fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::vector<std::string> text{exe};
    text.insert(text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : text) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    ChildRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        detail::start_program(argv, options, out_fd, err_fd);
    }
    ::close(out_fd);
    ::close(err_fd);
    if (pid < 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peak_memory_kb = usage.ru_maxrss;
    run.out = test::read_file(out_path);
    run.err = test::read_file(err_path);
    return run;
}

// Limits the size of the files this test process may write, for as long as the object lives;
// a write past the limit fails with EFBIG ("File too large"), as on a disk that is full.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        saved_signal_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, saved_signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t saved_signal_ = SIG_DFL;
};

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
