// A program run as a child process: in a folder of its own choosing, with a limit on the size of
// the files it may write (as a full disk would stop it), or as an ordinary user when the tests
// run as root (whom folder permissions do not stop), from a copy that user may reach wherever
// the build is; its output, status and peak memory.
#pragma once

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/program_copy.h"
#include "support/test_helpers.h"

namespace test {

// The user and group that an unprivileged child runs as when the tests run as root.
constexpr uid_t UNPRIVILEGED_ID = 65534;

inline bool running_as_root() {
    return ::geteuid() == 0;
}

struct ChildOptions {
    std::filesystem::path cwd;
    std::optional<rlim_t> file_size_limit; // the most bytes any file may grow to
    bool unprivileged = false;      // drop root's rights before the program starts (runs a copy)
    unsigned timeout_seconds = 300; // a program still running then is ended (SIGALRM)
};

struct ChildRun {
    int status = -1;
    std::string out;
    std::string err;
    long peak_memory_kb = 0; // the child's own peak resident size
};

namespace detail {

// In the child: says which step failed on the standard error caught, and ends with 127.
template <size_t N> [[noreturn]] inline void fail_start(const char (&why)[N]) {
    (void)!::write(2, why, N - 1);
    ::_exit(127);
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] inline void start_program(const std::vector<char*>& argv, const ChildOptions& options,
                                       int out_fd, int err_fd) {
    const int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd < 0 || ::dup2(null_fd, 0) < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0 ||
        ::chdir(options.cwd.c_str()) != 0) {
        fail_start("cannot set up the standard streams or enter the folder to run in\n");
    }
    if (options.file_size_limit) {
        // The signal of a write past the limit ends the program unless the program itself
        // ignores it, as each must, to report the write's failure instead.
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{*options.file_size_limit, *options.file_size_limit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            fail_start("cannot set the file size limit\n");
        }
    }
    ::alarm(options.timeout_seconds); // the timer outlives exec: a hang ends the run
    if (options.unprivileged && running_as_root()) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(UNPRIVILEGED_ID) != 0 ||
            ::setuid(UNPRIVILEGED_ID) != 0) {
            fail_start("cannot drop root's rights\n");
        }
    }
    ::execv(argv[0], argv.data());
    fail_start("cannot start the program\n");
}

} // namespace detail

// Runs exe with args, its standard output and error caught in files of a folder of its own. An
// unprivileged run starts a copy of exe (support/program_copy.h); a copy that cannot be made
// gives status 127 and the reason as the standard error.
inline ChildRun run_child(const std::string& exe, const std::vector<std::string>& args,
                          const ChildOptions& options) {
    std::optional<ProgramCopy> copy;
    if (options.unprivileged) {
        copy.emplace(exe);
        if (copy->path().empty()) {
            return {.status = 127, .out = {}, .err = copy->error(), .peak_memory_kb = 0};
        }
    }
    const TempDir capture;
    const std::filesystem::path out_path = capture / "out";
    const std::filesystem::path err_path = capture / "err";
    const int out_fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::vector<std::string> text{copy ? copy->path() : exe};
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
    run.out = read_file(out_path);
    run.err = read_file(err_path);
    return run;
}

} // namespace test
