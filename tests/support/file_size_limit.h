// A limit on the size of the files the test process itself may write, as a disk that is full
// would stop it.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace test {

// Limits the size of the files this test process may write, for as long as the object lives;
// a write past the limit fails with EFBIG ("File too large") instead of ending the process.
// The limit and the signal's handling are put back after.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        saved_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, saved_signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds (it cannot be raised above the hard limit).
    bool set() const { return set_; }

private:
    rlimit saved_{};
    void (*saved_signal_)(int) = SIG_DFL;
    bool set_ = false;
};

} // namespace test
