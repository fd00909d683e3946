// The run-length code alone: decoding as the displays do (a scan line at a time from one
// block of code) and encoding as the converter does (a scan line at a time), on the sample
// pictures, whose runs are many, and on noise, which has hardly any. Figures are decoded
// (or encoded) picture bytes per second; a plain copy of as many bytes is the yardstick.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "pcx/run_length.h"

namespace {

constexpr std::size_t EGA_LINE_BYTES = 320; // four planes of 80 bytes
constexpr std::size_t EGA_LINES = 350;

// Decodes code into lines of line_bytes until the code is used up; the lines decoded.
std::size_t decode_lines(const std::vector<uint8_t>& code, std::vector<uint8_t>& line,
                         pcx::RunPastEnd past_end) {
    pcx::RunLengthDecoder decoder(past_end);
    std::span<const uint8_t> input(code);
    std::size_t lines = 0;
    for (;;) {
        std::size_t filled = 0;
        while (filled < line.size() && !input.empty()) {
            const auto step = decoder.decode(input, std::span(line).subspan(filled));
            input = input.subspan(step.consumed);
            filled += step.produced;
        }
        if (filled < line.size()) {
            return lines;
        }
        ++lines;
        benchmark::DoNotOptimize(line.data());
    }
}

// The picture's scan lines one after the other, as decoded.
std::vector<uint8_t> decoded_picture(const std::vector<uint8_t>& code, std::size_t line_bytes) {
    std::vector<uint8_t> picture;
    std::vector<uint8_t> line(line_bytes);
    pcx::RunLengthDecoder decoder(pcx::RunPastEnd::drop);
    std::span<const uint8_t> input(code);
    while (!input.empty()) {
        std::size_t filled = 0;
        while (filled < line.size() && !input.empty()) {
            const auto step = decoder.decode(input, std::span(line).subspan(filled));
            input = input.subspan(step.consumed);
            filled += step.produced;
        }
        picture.insert(picture.end(), line.begin(), line.begin() + filled);
    }
    return picture;
}

std::vector<uint8_t> encoded(const std::vector<uint8_t>& picture, std::size_t line_bytes) {
    std::vector<uint8_t> code;
    for (std::size_t at = 0; at + line_bytes <= picture.size(); at += line_bytes) {
        pcx::encode_line(std::span(picture).subspan(at, line_bytes), code);
    }
    return code;
}

const std::vector<uint8_t>& ship16_code() {
    static const auto code = bench::picture_code(bench::sample("SHIP16.PCX"));
    return code;
}

const std::vector<uint8_t>& noise_picture() {
    static const auto picture = bench::noise(EGA_LINE_BYTES * EGA_LINES);
    return picture;
}

void run_decode(benchmark::State& state, const std::vector<uint8_t>& code, std::size_t line_bytes,
                pcx::RunPastEnd past_end) {
    std::vector<uint8_t> line(line_bytes);
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = decode_lines(code, line, past_end);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lines * line_bytes));
    state.counters["code_bytes"] = static_cast<double>(code.size());
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_decode_runs_ship16(benchmark::State& state) {
    run_decode(state, ship16_code(), EGA_LINE_BYTES, pcx::RunPastEnd::drop);
}

void BM_decode_noise(benchmark::State& state) {
    static const auto code = encoded(noise_picture(), EGA_LINE_BYTES);
    run_decode(state, code, EGA_LINE_BYTES, pcx::RunPastEnd::drop);
}

// The twin display modules decode one stream whose runs carry on from line to line.
void BM_decode_runs_ship17_carry(benchmark::State& state) {
    static const auto code = bench::picture_code(bench::sample("SHIP17.PCX"));
    run_decode(state, code, 80, pcx::RunPastEnd::carry);
}

void BM_decode_runs_ship19_carry(benchmark::State& state) {
    static const auto code = bench::picture_code(bench::sample("SHIP19.PCX"));
    run_decode(state, code, 320, pcx::RunPastEnd::carry);
}

void run_encode(benchmark::State& state, const std::vector<uint8_t>& picture) {
    std::vector<uint8_t> code;
    code.reserve(2 * picture.size());
    for (auto _ : state) {
        code.clear();
        for (std::size_t at = 0; at + EGA_LINE_BYTES <= picture.size(); at += EGA_LINE_BYTES) {
            pcx::encode_line(std::span(picture).subspan(at, EGA_LINE_BYTES), code);
        }
        benchmark::DoNotOptimize(code.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * picture.size()));
    state.counters["code_bytes"] = static_cast<double>(code.size());
}

void BM_encode_runs_ship16(benchmark::State& state) {
    static const auto picture = decoded_picture(ship16_code(), EGA_LINE_BYTES);
    run_encode(state, picture);
}

void BM_encode_noise(benchmark::State& state) {
    run_encode(state, noise_picture());
}

// The machine's limit: copying as many bytes as the 640 x 350 picture decodes to.
void BM_memcpy_ship16_size(benchmark::State& state) {
    bench::copy_bytes(state, noise_picture().size());
}

} // namespace

BENCHMARK(BM_decode_runs_ship16);
BENCHMARK(BM_decode_noise);
BENCHMARK(BM_decode_runs_ship17_carry);
BENCHMARK(BM_decode_runs_ship19_carry);
BENCHMARK(BM_encode_runs_ship16);
BENCHMARK(BM_encode_noise);
BENCHMARK(BM_memcpy_ship16_size);
