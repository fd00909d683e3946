// The capture of the framed square into the sprite buffer in each display mode, on the sample
// picture of the mode: 64 x 64 pixels as four planes (13, 14, 16), 64 x 64 as one bit a pixel
// (17), 32 x 32 as one byte a pixel (19). In modes 17 and 19 the capture is the selection with
// Enter pressed at once: the ring is drawn, taken off, and the square read.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "pc/keyboard.h"
#include "sprite_cutter/display/display_17_19.h"
#include "sprite_cutter/display/ega_display.h"
#include "sprite_cutter/selection/ega_selection.h"
#include "sprite_cutter/selection/selection_17_19.h"

namespace {

constexpr uint16_t SPRITE_PARAGRAPHS = sprite_cutter::SPRITE_BUFFER_SIZE / pc::dos::PARAGRAPH_BYTES;

constexpr uint16_t ENTER_KEY_WORD = 0x1C0D; // scan code and character of Enter

// A keyboard that presses Enter whenever the program waits.
class PressEnter : public pc::KeySource {
public:
    void wait_for_key(pc::Machine& pc) override { pc.keyboard.push(ENTER_KEY_WORD); }
};

// A machine showing a sample picture, and the sprite cutter's state over it.
struct CaptureScene {
    CaptureScene(uint8_t mode, int16_t width, int16_t height) : machine(mode) {
        const auto block = machine.pc.memory.allocate(SPRITE_PARAGRAPHS);
        app.sprite_buffer = machine.pc.memory.block(block.value());
        app.screen_width = width;
        app.screen_height = height;
        machine.pc.set_key_source(&keys);
    }
    bench::BenchMachine machine;
    sprite_cutter::SpriteCutter app{machine.pc, {}};
    PressEnter keys;
};

struct EgaScreen {
    uint8_t mode;
    const char* name;
    int16_t width;
    int16_t height;
};

constexpr EgaScreen EGA_SCREENS[] = {{pc::MODE_EGA_320, "SHIP13.PCX", 320, 200},
                                     {pc::MODE_EGA_640, "SHIP14.PCX", 640, 200},
                                     {pc::MODE_EGA_350, "SHIP16.PCX", 640, 350}};

void BM_capture_sprite_ega(benchmark::State& state) {
    const EgaScreen& screen = EGA_SCREENS[state.range(0)];
    CaptureScene scene(screen.mode, screen.width, screen.height);
    sprite_cutter::display_picture_ega(scene.machine.pc, screen.name);
    for (auto _ : state) {
        sprite_cutter::capture_sprite_ega(scene.app, 28, 48);
        benchmark::DoNotOptimize(scene.app.sprite_buffer.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 64 * 64));
    state.SetLabel(screen.name);
}

sprite_cutter::DisplayRequest shell_request(uint16_t last_column, uint16_t last_row,
                                            const char* name) {
    return {sprite_cutter::DISPLAY_COMMAND, 0, 0, 0, last_column, 0, last_row, 0, 0, name, 0};
}

void BM_capture_sprite_17(benchmark::State& state) {
    CaptureScene scene(pc::MODE_MONO_480, 640, 480);
    sprite_cutter::display_picture_17(scene.machine.pc, shell_request(79, 29, "SHIP17.PCX"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(sprite_cutter::select_sprite_17(
            scene.app, sprite_cutter::BOX_SIZE_17, scene.app.sprite_buffer));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 64 * 64));
}

void BM_capture_sprite_19(benchmark::State& state) {
    CaptureScene scene(pc::MODE_VGA_256, 320, 200);
    sprite_cutter::display_picture_19(scene.machine.pc, shell_request(39, 24, "SHIP19.PCX"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(sprite_cutter::select_sprite_19(
            scene.app, sprite_cutter::BOX_SIZE_19, scene.app.sprite_buffer));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 32 * 32));
}

} // namespace

BENCHMARK(BM_capture_sprite_ega)->DenseRange(0, 2)->ArgName("picture");
BENCHMARK(BM_capture_sprite_17);
BENCHMARK(BM_capture_sprite_19);
