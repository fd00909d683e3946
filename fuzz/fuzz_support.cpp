// The fonts and scratch folder of the fuzz targets.
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fuzz {

namespace fs = std::filesystem;

const pc::RomFonts& fonts() {
    // The static is initialised on the first call only, so later inputs reuse the same fonts and
    // the returned reference stays valid between runs.
    static const auto loaded = pc::RomFonts::load(FONT_DIR);
    if (!loaded) {
        std::fprintf(stderr, "fuzz: %s\n", loaded.error().c_str());
        std::exit(1);
    }
    return loaded.value();
}

namespace {

fs::path make_scratch_folder() {
    std::string pattern = (fs::temp_directory_path() / "fuzz-scratch-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern must be a writable string and
    // afterwards holds the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("fuzz: no scratch folder");
        std::exit(1);
    }
    return pattern;
}

void remove_scratch_folder() {
    // With an error code remove_all reports failure without throwing; an exception leaving an exit
    // handler would terminate the process.
    std::error_code ignored;
    fs::remove_all(scratch_folder(), ignored);
}

} // namespace

const fs::path& scratch_folder() {
    static const fs::path folder = make_scratch_folder();
    // Registered after the path itself, so the removal runs while the path still exists.
    [[maybe_unused]] static const int removal = std::atexit(remove_scratch_folder);
    return folder;
}

void write_file(const fs::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open makes the write do nothing, and buffered bytes may fail only when flushed, so
    // this one test after flushing covers opening, writing and a full disk.
    if (!out.flush()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// The initialiser opens "." before the body calls chdir; afterwards "." would mean the new folder.
InFolder::InFolder(const fs::path& folder) : previous_(::open(".", O_RDONLY | O_DIRECTORY)) {
    if (previous_ < 0 || ::chdir(folder.c_str()) != 0) {
        std::perror("fuzz: cannot change the current folder");
        std::exit(1);
    }
}

InFolder::~InFolder() {
    if (::fchdir(previous_) != 0) {
        std::perror("fuzz: cannot go back to the current folder");
        std::exit(1);
    }
    ::close(previous_);
}

} // namespace fuzz
