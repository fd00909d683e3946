// Dump files through the file layer's one writer: whole or not at all, flushed to the disk
// before they take their name, and never waiting on a named pipe.
#include "host/dump_file.h"

#include <cstring>
#include <span>

#include "files/file_writer.h"

namespace host {

pc::Result<void, std::string> write_dump_file(const std::string& path, std::string_view bytes) {
    const auto failure = [&](int error) {
        return pc::fail("cannot write " + path + ": " + std::strerror(error));
    };
    auto file = files::FileWriter::create_at(path);
    if (!file) {
        return failure(file.error());
    }
    auto written =
        file.value().write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (written) {
        written = file.value().commit();
    }
    if (!written) {
        return failure(written.error());
    }
    return {};
}

} // namespace host
