// The helpers of every test that need nothing of the modelled PC: temporary folders, whole
// files, and the executables run with their streams caught.
#include "support/test_helpers.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Gives tests a scratch folder, whole-file reading and writing, and a way to run a program and
// collect its exit status, output and errors. run_executable connects the child to three pipes,
// feeds and drains them at the same time, and waits for the child only after both outputs have
// ended. File failures are not reported: a file that cannot be opened reads as empty.
extern char** environ;

namespace test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sprivox-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Give back write permission first, so read-only fixtures can go too.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

namespace {

std::string drain(int fd) {
    std::string text;
    char chunk[4096];
    ssize_t n;
    // Ends at 0, which comes once every write end of the pipe is closed, or at a read error.
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

} // namespace

RunResult run_executable(const std::string& exe, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd, const std::string& stdin_text) {
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // If the child kept its copy of in[1], its standard input would never reach an end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    std::vector<std::string> argv_text{exe};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into these strings, so argv_text must not change before the spawn.
    for (auto& a : argv_text) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    RunResult result;
    // Pipes hold a limited amount, so writing and reading in turn could leave parent and child
    // each waiting for the other.
    std::thread feeder([&] {
        (void)!::write(in[1], stdin_text.data(), stdin_text.size());
        ::close(in[1]);
    });
    std::thread error_reader([&] { result.err = drain(err[0]); });
    result.out = drain(out[0]);
    feeder.join();
    error_reader.join();
    // Nothing was started, so there is no child to wait for and status stays -1.
    if (spawned != 0) {
        return result;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by signal 9 gives 128 + 9 = 137, as in a shell.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Bytes read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take every byte, white space included.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace test
