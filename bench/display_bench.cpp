// The display routines drawing the sample pictures from their files, as the sprite cutter
// does after the picture dialog: the EGA planar display in modes 13, 14 and 16 and the twin
// modules of modes 17 and 19. Figures are decoded picture bytes per second; beside each, a
// plain copy of as many bytes. Then pathological files far longer than a picture, which cost
// no more than a picture's worth of code, and the file that makes a display decode the most
// code it ever does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "pcx/line_code_allowance.h"
#include "pcx/run_length.h"
#include "sprite_cutter/display/display_17_19.h"
#include "sprite_cutter/display/ega_display.h"

namespace {

struct EgaPicture {
    uint8_t mode;
    const char* name;
    std::size_t bytes; // four planes of each line
};

constexpr EgaPicture EGA_PICTURES[] = {{pc::MODE_EGA_320, "SHIP13.PCX", 200 * 4 * 40},
                                       {pc::MODE_EGA_640, "SHIP14.PCX", 200 * 4 * 80},
                                       {pc::MODE_EGA_350, "SHIP16.PCX", 350 * 4 * 80}};

constexpr std::size_t PICTURE_17_BYTES = 480 * 80;
constexpr std::size_t PICTURE_19_BYTES = 200 * 320;

void BM_display_picture_ega(benchmark::State& state) {
    const EgaPicture& picture = EGA_PICTURES[state.range(0)];
    bench::BenchMachine machine(picture.mode);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sprite_cutter::display_picture_ega(machine.pc, picture.name));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * picture.bytes));
    state.SetLabel(picture.name);
}

// The request the shell makes: the whole picture at the top-left corner, replacing.
sprite_cutter::DisplayRequest shell_request(uint16_t last_column, uint16_t last_row,
                                            const char* name) {
    return {sprite_cutter::DISPLAY_COMMAND, 0, 0, 0, last_column, 0, last_row, 0, 0, name, 0};
}

void BM_display_picture_17(benchmark::State& state) {
    bench::BenchMachine machine(pc::MODE_MONO_480);
    const auto request = shell_request(79, 29, "SHIP17.PCX");
    for (auto _ : state) {
        benchmark::DoNotOptimize(sprite_cutter::display_picture_17(machine.pc, request));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PICTURE_17_BYTES));
}

void BM_display_picture_19(benchmark::State& state) {
    bench::BenchMachine machine(pc::MODE_VGA_256);
    const auto request = shell_request(39, 24, "SHIP19.PCX");
    for (auto _ : state) {
        benchmark::DoNotOptimize(sprite_cutter::display_picture_19(machine.pc, request));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PICTURE_19_BYTES));
}

// A picture file far longer than any picture: the header of a sample, then either 1 GiB of
// zero bytes (a sparse file, which costs no disk; each zero is a pixel byte, so the picture is
// complete long before the end) or 64 MiB of C0h (counts of 0, which yield nothing, so no line
// is ever complete); or the most code the display takes: every line after the most counts of 0
// a line may hold, then its bytes as runs of one. Written once into the sample folder; its name
// is given back.
enum class Tail { zeros, counts_of_0, most_code };

// The lines a display decodes for a sample, and the bytes of each.
struct Lines {
    int count;
    std::size_t bytes;
};

constexpr Lines LINES_16{350, 4 * 80};
constexpr Lines LINES_17{480, 80};
constexpr Lines LINES_19{200, 320};

void write_most_code(std::ofstream& out, Lines lines) {
    std::vector<char> line;
    for (std::size_t i = 0; i < pcx::IDLE_CODE_PER_LINE; i += 2) {
        line.insert(line.end(), {static_cast<char>(pcx::RUN_COUNT_MARK), 0});
    }
    for (std::size_t i = 0; i < lines.bytes; ++i) {
        line.insert(line.end(), {static_cast<char>(pcx::RUN_COUNT_MARK | 1), 0});
    }
    for (int y = 0; y < lines.count; ++y) {
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

std::string pathological_file(const char* sample_name, Tail tail, Lines lines) {
    const std::string name = std::string(1, "ZCM"[static_cast<int>(tail)]) + sample_name;
    if (std::filesystem::exists(name)) {
        return name;
    }
    const auto& sample = bench::sample(sample_name);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(sample.data()), 128);
    if (tail == Tail::counts_of_0) {
        const std::vector<char> block(std::size_t{1} << 20, static_cast<char>(0xC0));
        for (int i = 0; i < 64; ++i) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    if (tail == Tail::most_code) {
        write_most_code(out, lines);
    }
    out.close();
    if (tail == Tail::zeros) {
        std::filesystem::resize_file(name, 128 + (std::uintmax_t{1} << 30));
    }
    return name;
}

const char* tail_label(Tail tail) {
    constexpr const char* LABELS[] = {"1 GiB of zeros", "64 MiB of C0h",
                                      "the most code every line may take"};
    return LABELS[static_cast<int>(tail)];
}

void BM_display_pathological_ega(benchmark::State& state) {
    const auto tail = static_cast<Tail>(state.range(0));
    bench::BenchMachine machine(pc::MODE_EGA_350);
    const std::string name = pathological_file("SHIP16.PCX", tail, LINES_16);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sprite_cutter::display_picture_ega(machine.pc, name.c_str()));
    }
    state.SetLabel(std::string("mode 16, ") + tail_label(tail));
}

void BM_display_pathological_17(benchmark::State& state) {
    const auto tail = static_cast<Tail>(state.range(0));
    bench::BenchMachine machine(pc::MODE_MONO_480);
    const std::string name = pathological_file("SHIP17.PCX", tail, LINES_17);
    const auto request = shell_request(79, 29, name.c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(sprite_cutter::display_picture_17(machine.pc, request));
    }
    state.SetLabel(tail_label(tail));
}

void BM_display_pathological_19(benchmark::State& state) {
    const auto tail = static_cast<Tail>(state.range(0));
    bench::BenchMachine machine(pc::MODE_VGA_256);
    const std::string name = pathological_file("SHIP19.PCX", tail, LINES_19);
    const auto request = shell_request(39, 24, name.c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(sprite_cutter::display_picture_19(machine.pc, request));
    }
    state.SetLabel(tail_label(tail));
}

// The machine's limit for a picture of state.range(0) bytes: copying them once.
void BM_memcpy(benchmark::State& state) {
    bench::copy_bytes(state, static_cast<std::size_t>(state.range(0)));
}

} // namespace

BENCHMARK(BM_display_picture_ega)->DenseRange(0, 2)->ArgName("picture");
BENCHMARK(BM_display_picture_17);
BENCHMARK(BM_display_picture_19);
BENCHMARK(BM_display_pathological_ega)->DenseRange(0, 2)->ArgName("tail");
BENCHMARK(BM_display_pathological_17)->DenseRange(0, 2)->ArgName("tail");
BENCHMARK(BM_display_pathological_19)->DenseRange(0, 2)->ArgName("tail");
BENCHMARK(BM_memcpy)
    ->Arg(EGA_PICTURES[0].bytes)
    ->Arg(EGA_PICTURES[1].bytes)
    ->Arg(EGA_PICTURES[2].bytes)
    ->Arg(PICTURE_17_BYTES)
    ->Arg(PICTURE_19_BYTES);
