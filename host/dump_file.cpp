// Dump files through the file layer's one writer: whole or not at all, flushed to the disk
// before they take their name, and never waiting on a named pipe.
#include "host/dump_file.h"

#include <cerrno>
#include <cstring>
#include <span>

#include "files/file_access.h"
#include "files/file_writer.h"
#include "files/replace_entry.h"

namespace host {

namespace {

// "cannot write PATH: REASON".
common::Failure<std::string> cannot_write(const std::string& path, int error) {
    return common::fail("cannot write " + path + ": " + write_reason(path, error));
}

// The whole file through the writer; the errno of the step that failed.
common::Result<void, int> write_through(files::FileWriter& file, std::string_view bytes) {
    auto written =
        file.write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return written ? file.commit() : written;
}

} // namespace

std::string write_reason(const std::string& path, int error) {
    // A named pipe or a socket is refused (ENXIO), as its reader would make the write wait.
    const std::string what = error == ENXIO ? files::not_a_file(path) : "";
    return what.empty() ? std::strerror(error) : what;
}

common::Result<void, int> write_whole_dump(const std::string& path, std::string_view bytes) {
    auto file = files::FileWriter::create_at(path);
    if (!file) {
        return common::fail(file.error());
    }
    return write_through(file.value(), bytes);
}

common::Result<void, std::string> write_dump_file(const std::string& path, std::string_view bytes) {
    if (const auto written = write_whole_dump(path, bytes); !written) {
        return cannot_write(path, written.error());
    }
    return {};
}

common::Result<bool, std::string> write_new_dump_file(const std::string& path,
                                                      std::string_view bytes) {
    if (files::entry_at(path)) {
        return false;
    }
    // The writer puts a file under a name that held nothing only while it still holds
    // nothing: one made there meanwhile is refused with EEXIST and left alone.
    if (const auto written = write_whole_dump(path, bytes); !written) {
        if (written.error() == EEXIST) {
            return false;
        }
        return cannot_write(path, written.error());
    }
    return true;
}

} // namespace host
