// What every benchmark needs: the ROM fonts, a folder of the sample files that the programs
// open by name (the benchmarks run inside it), and the samples' bytes.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/font.h"
#include "pc/machine.h"

namespace bench {

// The fonts, loaded once; a run without them stops with the reason.
const pc::RomFonts& fonts();

// Writes the sample files into a fresh temporary folder and makes it the current folder, once;
// the folder is removed when the benchmarks end.
void enter_sample_folder();

// The bytes of a sample file by its name (SHIP16.PCX, SPACE.CGA, ...).
const std::vector<uint8_t>& sample(const std::string& name);

// The part of a PCX file after its 128-byte header: the run-length code.
std::vector<uint8_t> picture_code(const std::vector<uint8_t>& file);

// Bytes of noise, the same at every run.
std::vector<uint8_t> noise(std::size_t size);

// The machine's own limit for work on size bytes, the figure the others are read against:
// copying that many bytes of noise once an iteration, counted as bytes processed.
void copy_bytes(benchmark::State& state, std::size_t size);

// A machine in the given display mode, in the sample folder.
struct BenchMachine {
    explicit BenchMachine(uint8_t mode);
    pc::Machine pc;
};

} // namespace bench
