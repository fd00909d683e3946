// The files go in rounds of a few: each round's files are created and filled one after another
// (the file layer reads the process's umask when it creates a file, which no other thread may
// change meanwhile), and then committed side by side, each commit's flushes and renaming in a
// thread of its own (artport/side_by_side.h).
#include "artport/writers/whole_files.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "artport/readers/input_file.h"
#include "artport/side_by_side.h"
#include "files/file_writer.h"

namespace artport {

namespace {

// Enough commits side by side for their flushes to go together; more only hold more files open.
constexpr std::size_t ROUND_FILES = 16;

// The file's writer with every byte handed to it, or nothing (its errno in error).
std::optional<files::FileWriter> filled_writer(const WholeFile& output, int& error) {
    auto writer = files::FileWriter::create(output.dos_name);
    if (!writer) {
        error = writer.error();
        return std::nullopt;
    }
    if (auto written = writer.value().write(output.bytes); !written) {
        error = written.error();
        return std::nullopt; // the writer leaves everything as it was
    }
    return std::move(writer.value());
}

} // namespace

std::vector<int> write_whole_files(std::span<const WholeFile> outputs) {
    std::vector<int> errors(outputs.size(), 0);
    for (std::size_t start = 0; start < outputs.size(); start += ROUND_FILES) {
        const std::size_t count = std::min(ROUND_FILES, outputs.size() - start);
        std::vector<std::optional<files::FileWriter>> writers;
        for (std::size_t i = start; i < start + count; ++i) {
            writers.push_back(filled_writer(outputs[i], errors[i]));
        }
        std::vector<std::function<void()>> commits;
        for (std::size_t k = 0; k < count; ++k) {
            if (writers[k]) {
                commits.emplace_back([&writer = *writers[k], &error = errors[start + k]] {
                    if (auto committed = writer.commit(); !committed) {
                        error = committed.error();
                    }
                });
            }
        }
        run_side_by_side(commits);
    }
    return errors;
}

bool write_whole(const std::string& name, std::span<const uint8_t> bytes, std::string& err) {
    const std::span<const uint8_t> pieces[] = {bytes};
    const auto written = files::write_whole_file(name, pieces);
    if (!written) {
        err += "artport: " + write_error(name, written.error().error) + '\n';
        return false;
    }
    return true;
}

} // namespace artport
