// The benchmarks' fonts, sample folder and machines.
#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>

#include "pc/bios.h"
#include "pcx/pcx_header.h"
#include "samples/sample_set.h"

namespace bench {

namespace {

// The sample folder, removed again at the end of the process.
struct SampleFolder {
    SampleFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "bench_XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a string it may change.
        if (mkdtemp(name.data()) == nullptr) {
            std::perror("bench: a temporary folder");
            std::exit(1);
        }
        path = name;
        const auto written = samples::write_sample_files(path, samples::sample_files(fonts()));
        if (!written) {
            std::fprintf(stderr, "bench: %s\n", written.error().c_str());
            std::exit(1);
        }
        // Relative file names resolve inside the folder from here on, which is why the samples are
        // written first.
        std::filesystem::current_path(path);
    }
    ~SampleFolder() {
        std::error_code ignored;
        // Steps out to the parent before removing, as some systems refuse to delete the current
        // folder. The error_code forms report failure without throwing, which a destructor must
        // not do.
        std::filesystem::current_path(path.parent_path(), ignored);
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

} // namespace

const pc::RomFonts& fonts() {
    static const auto loaded = pc::RomFonts::load(BENCH_FONT_DIR);
    if (!loaded) {
        std::fprintf(stderr, "bench: %s\n", loaded.error().c_str());
        std::exit(1);
    }
    return loaded.value();
}

void enter_sample_folder() {
    // The first call builds the folder and later calls do nothing; the static's destructor removes
    // it at normal exit.
    static const SampleFolder folder;
}

const std::vector<uint8_t>& sample(const std::string& name) {
    // Built once and never changed afterwards, so the references handed out stay valid between
    // calls.
    static const auto files = [] {
        std::map<std::string, std::vector<uint8_t>> by_name;
        for (auto& file : samples::sample_files(fonts())) {
            by_name[file.name] = std::move(file.bytes);
        }
        return by_name;
    }();
    const auto found = files.find(name);
    if (found == files.end()) {
        std::fprintf(stderr, "bench: no sample named %s\n", name.c_str());
        std::exit(1);
    }
    return found->second;
}

std::vector<uint8_t> picture_code(const std::vector<uint8_t>& file) {
    // The file must hold at least HEADER_SIZE bytes, or the range would start past its end.
    return {file.begin() + pcx::HEADER_SIZE, file.end()};
}

std::vector<uint8_t> noise(std::size_t size) {
    // The fixed seed makes each call with the same size return the same bytes, so runs can be
    // compared.
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> bytes(size);
    for (auto& b : bytes) {
        b = static_cast<uint8_t>(byte(generator));
    }
    return bytes;
}

void copy_bytes(benchmark::State& state, std::size_t size) {
    const std::vector<uint8_t> from = noise(size);
    std::vector<uint8_t> to(size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        // Nothing reads the copy, so without these two calls the optimiser could drop the memcpy
        // being timed.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// The fonts load before the machine is built, and the mode is set last because it needs the
// finished machine.
BenchMachine::BenchMachine(uint8_t mode) : pc(fonts()) {
    enter_sample_folder();
    pc::bios::set_video_mode(pc, mode);
}

} // namespace bench
