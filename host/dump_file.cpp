// Dump files through the C library's buffered files: the bytes reach the disk only at the
// close, where a full disk shows, so the close is checked as the writes are.
#include "host/dump_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

pc::Result<void, std::string> write_dump_file(const std::string& path, std::string_view bytes) {
    const auto failure = [&](int error) {
        return pc::fail("cannot write " + path + ": " + std::strerror(error));
    };
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return failure(errno);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int write_errno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        return failure(written ? errno : write_errno);
    }
    return {};
}

} // namespace host
