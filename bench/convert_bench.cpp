// The converter's work on the sample CGA screen dump: convert_picture (read the file, draw
// the picture in the output mode) and write_pcx_file (read the planes back and write the
// four-plane PCX file), in each output mode.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench_support.h"
#include "converter/conversion.h"
#include "converter/pcx_writer.h"

namespace {

constexpr int16_t OUTPUT_MODES[] = {converter::MODE_13, converter::MODE_14, converter::MODE_16};

void set_name(converter::NameField& buffer, const char* name) {
    buffer.fill(0);
    std::strncpy(buffer.data(), name, converter::NAME_MAX_CHARS);
}

// A converter set for the sample dump, writing OUT.PCX in the mode.
struct ConverterScene {
    explicit ConverterScene(int16_t mode) : machine(pc::MODE_EGA_350), app(machine.pc) {
        set_name(app.input_name, "SPACE.CGA");
        set_name(app.output_name, "OUT.PCX");
        app.output_mode = mode;
    }
    bench::BenchMachine machine;
    converter::Converter app;
};

void BM_convert_picture(benchmark::State& state) {
    ConverterScene scene(OUTPUT_MODES[state.range(0)]);
    for (auto _ : state) {
        if (!converter::convert_picture(scene.app)) {
            state.SkipWithError("the sample could not be converted");
            return;
        }
    }
    state.SetLabel("mode " + std::to_string(scene.app.output_mode));
}

void BM_write_pcx_file(benchmark::State& state) {
    ConverterScene scene(OUTPUT_MODES[state.range(0)]);
    converter::convert_picture(scene.app);
    for (auto _ : state) {
        if (converter::write_pcx_file(scene.app) != converter::PcxWrite::written) {
            state.SkipWithError("OUT.PCX could not be written");
            return;
        }
    }
    state.SetLabel("mode " + std::to_string(scene.app.output_mode));
}

void BM_convert_and_write(benchmark::State& state) {
    ConverterScene scene(OUTPUT_MODES[state.range(0)]);
    for (auto _ : state) {
        converter::convert_picture(scene.app);
        converter::write_pcx_file(scene.app);
    }
    state.SetLabel("mode " + std::to_string(scene.app.output_mode));
}

} // namespace

BENCHMARK(BM_convert_picture)->DenseRange(0, 2)->ArgName("mode")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_write_pcx_file)->DenseRange(0, 2)->ArgName("mode")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_convert_and_write)->DenseRange(0, 2)->ArgName("mode")->Unit(benchmark::kMicrosecond);
