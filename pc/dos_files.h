// DOS files: names resolved as DOS users expect ('\' or '/' between folders, any letter
// case), the handle services 3Dh, 3Fh and 3Eh, and the file work a program does through the
// standard library (open a stream, delete, rename), with DOS's read-only attribute.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "pc/result.h"

namespace pc {

constexpr uint16_t DOS_ERROR_FILE_NOT_FOUND = 2;
constexpr uint16_t DOS_ERROR_PATH_NOT_FOUND = 3;
constexpr uint16_t DOS_ERROR_NO_HANDLE = 4;
constexpr uint16_t DOS_ERROR_ACCESS_DENIED = 5;
constexpr uint16_t DOS_ERROR_INVALID_HANDLE = 6;
constexpr uint8_t DOS_ACCESS_READ = 0;

// The host path a DOS name stands for. Each folder and the file are taken with their exact
// case when that exists, otherwise an existing entry whose name differs only in case, and
// otherwise as typed (so a file created is named as typed).
std::string resolve_dos_name(const std::string& name);

// DOS's read-only attribute is a file whose owner may not write it.
bool is_read_only(const std::string& host_path);

class DosFiles {
public:
    static constexpr int FIRST_HANDLE = 5; // 0 to 4 are the standard devices
    static constexpr int HANDLE_COUNT = 20;

    DosFiles() { fds_.fill(-1); }
    ~DosFiles();
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    // 3Dh: opens a file for reading; a handle, or DOS's error code (2, 3, 4, 5).
    Result<uint16_t, uint16_t> open(const std::string& name, uint8_t access = DOS_ACCESS_READ);
    // 3Fh: reads up to dest.size() bytes; the count (0 at the end of the file) or an error.
    Result<uint16_t, uint16_t> read(uint16_t handle, std::span<uint8_t> dest);
    // 3Eh: closes a handle.
    Result<void, uint16_t> close(uint16_t handle);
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

    std::array<int, HANDLE_COUNT> fds_;
    std::array<Refusal, 3> refusals_{};
};

// The standard library's file work on DOS names. They fail as DOS does: a read-only file
// cannot be opened for writing or deleted (errno EACCES, "Permission denied"), a rename does
// not replace an existing file (EACCES), and a delete removes files only.
std::FILE* open_stream(const std::string& name, const char* mode);
int delete_file(const std::string& name);
int rename_file(const std::string& old_name, const std::string& new_name);

} // namespace pc
