// Dump files through the file layer's one writer: whole or not at all, flushed to the disk
// before they take their name, and never waiting on a named pipe.
#include "host/dump_file.h"

#include <cstring>
#include <span>

#include "files/file_access.h"
#include "files/file_writer.h"

namespace host {

common::Result<void, std::string> write_dump_file(const std::string& path, std::string_view bytes) {
    // A named pipe or a socket is refused (ENXIO), as its reader would make the dump wait: the
    // message says what the name is.
    const auto failure = [&](int error) {
        const std::string what = error == ENXIO ? files::not_a_file(path) : "";
        return common::fail("cannot write " + path + ": " +
                            (what.empty() ? std::strerror(error) : what));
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
