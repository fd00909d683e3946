// What the fuzz targets share: the ROM fonts a modelled PC needs, a scratch folder of the
// process's own for the files a target hands to a reader, and a reader that splits one fuzz
// input into the settings and files a target wants.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "pc/font.h"

namespace fuzz {

// The PC's ROM fonts, loaded once for the process.
const pc::RomFonts& fonts();

// An empty folder made for this process at its first use and removed when it ends.
const std::filesystem::path& scratch_folder();

// Writes bytes as the whole file path; ends the process when the file cannot be written,
// since every later finding would be about the harness, not about the reader.
void write_file(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Makes a folder the current one for as long as the object lives, for readers that take only
// short names; the folder that was current before is made current again afterwards.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    int previous_; // a descriptor of the folder that was current
};

// Reports a broken property and ends the process, so that libFuzzer keeps the input.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds) {
        broken(what);
    }
}

// Takes a fuzz input apart from the front: single settings bytes, 16-bit lengths (low byte
// first) and pieces. Past the end, bytes read as 0 and pieces come out short or empty, so
// every input, however short, is a valid one.
class InputReader {
public:
    explicit InputReader(std::span<const uint8_t> input) : rest_(input) {}

    uint8_t byte() {
        if (rest_.empty()) {
            return 0;
        }
        const uint8_t value = rest_.front();
        rest_ = rest_.subspan(1);
        return value;
    }
    uint16_t u16() {
        const uint8_t low = byte();
        return static_cast<uint16_t>(low | byte() << 8);
    }
    std::span<const uint8_t> piece(std::size_t size) {
        const std::size_t taken = std::min(size, rest_.size());
        const auto front = rest_.first(taken);
        rest_ = rest_.subspan(taken);
        return front;
    }
    std::span<const uint8_t> rest() { return piece(rest_.size()); }

private:
    std::span<const uint8_t> rest_;
};

} // namespace fuzz
