// DOS files: the handle services 3Dh, 3Fh and 3Eh on the file layer (names resolved as DOS
// users expect, only plain files opened, never a wait), with a read-ahead buffer behind each
// handle so that a program's small reads cost no system call each.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "common/result.h"

namespace pc::dos {

constexpr uint16_t ERROR_FILE_NOT_FOUND = 2;
constexpr uint16_t ERROR_PATH_NOT_FOUND = 3;
constexpr uint16_t ERROR_NO_HANDLE = 4;
constexpr uint16_t ERROR_ACCESS_DENIED = 5;
constexpr uint16_t ERROR_INVALID_HANDLE = 6;
constexpr uint8_t ACCESS_READ = 0;

class Files {
public:
    static constexpr int FIRST_HANDLE = 5; // 0 to 4 are the standard devices
    static constexpr int HANDLE_COUNT = 20;

    // Each handle reads ahead this many bytes.
    static constexpr size_t READ_AHEAD_BYTES = 32 * 1024;

    Files() = default;
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // 3Dh: opens a file for reading; a handle, or DOS's error code (2, 3, 4, 5).
    common::Result<uint16_t, uint16_t> open(const std::string& name, uint8_t access = ACCESS_READ);
    // 3Fh: reads up to dest.size() bytes; the count (0 at the end of the file) or an error.
    common::Result<uint16_t, uint16_t> read(uint16_t handle, std::span<uint8_t> dest);
    // 3Eh: closes a handle.
    common::Result<void, uint16_t> close(uint16_t handle);
    int open_count() const;

    // The handle services, for refuse_later.
    enum class Service { open, read, close };
    // Makes DOS refuse one later call of a service, as a faulty or removed disk can: after
    // calls_before more calls that work, the next call returns error and does nothing (a
    // refused close leaves the file open). One refusal per service is waiting at a time.
    void refuse_later(Service service, unsigned calls_before, uint16_t error);

private:
    struct Refusal {
        bool waiting = false;
        unsigned calls_before = 0;
        uint16_t error = 0;
    };
    // True, with the error, when this call of the service is the one to refuse.
    bool refuses(Service service, uint16_t& error);

    // An open file and what has been read ahead of the program.
    struct OpenFile {
        int fd = -1;
        std::unique_ptr<uint8_t[]> ahead;
        size_t ahead_start = 0; // the next byte for the program
        size_t ahead_end = 0;   // the end of what was read ahead
    };
    // Fills the read-ahead buffer of an open file once it is used up; false on a read error.
    static bool read_ahead(OpenFile& file);

    std::array<OpenFile, HANDLE_COUNT> files_{};
    std::array<Refusal, 3> refusals_{};
};

} // namespace pc::dos
