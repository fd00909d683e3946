// The display turned into pictures: the indexed frame of each mode (what the window and the
// screenshots show), the window's redraw at scale 2 (the frame through its palette straight
// into the window's surface, as the window does before it hands the surface to the desktop;
// and the way it takes for a surface it cannot write into directly, through a 32-bit picture
// scaled by SDL), a whole redraw of a 1920 x 1080 fullscreen window at 4:3 and with square
// pixels, and the PNG screenshot. Beside them, a plain copy of as many bytes as the
// window's surface holds.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "bench_support.h"
#include "host/png_writer.h"
#include "host/window/window.h"
#include "pc/bios.h"
#include "pc/render.h"
#include "sprite_cutter/display/display_17_19.h"
#include "sprite_cutter/display/ega_display.h"

namespace {

constexpr int WINDOW_SCALE = 2;

struct Screen {
    uint8_t mode;
    const char* picture; // nullptr: a text screen full of characters
};

constexpr Screen SCREENS[] = {{pc::MODE_TEXT_3, nullptr},        {pc::MODE_EGA_320, "SHIP13.PCX"},
                              {pc::MODE_EGA_640, "SHIP14.PCX"},  {pc::MODE_EGA_350, "SHIP16.PCX"},
                              {pc::MODE_MONO_480, "SHIP17.PCX"}, {pc::MODE_VGA_256, "SHIP19.PCX"}};

// Every cell a different character and colour, so every glyph of the font is drawn.
void fill_text_screen(pc::Machine& pc) {
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            pc.video.cell(row, column) = pc::Cell{static_cast<uint8_t>(row * 80 + column),
                                                  static_cast<uint8_t>(row * 7 + column)};
        }
    }
}

// A machine showing the screen: the sample picture drawn as the sprite cutter draws it.
struct ScreenMachine {
    explicit ScreenMachine(const Screen& screen) : machine(screen.mode) {
        pc::Machine& pc = machine.pc;
        switch (screen.mode) {
        case pc::MODE_TEXT_3:
            fill_text_screen(pc);
            break;
        case pc::MODE_MONO_480:
            sprite_cutter::display_picture_17(
                pc, {sprite_cutter::DISPLAY_COMMAND, 0, 0, 0, 79, 0, 29, 0, 0, screen.picture, 0});
            break;
        case pc::MODE_VGA_256:
            sprite_cutter::display_picture_19(
                pc, {sprite_cutter::DISPLAY_COMMAND, 0, 0, 0, 39, 0, 24, 0, 0, screen.picture, 0});
            break;
        default:
            sprite_cutter::display_picture_ega(pc, screen.picture);
        }
    }
    bench::BenchMachine machine;
};

void BM_render_frame(benchmark::State& state) {
    const Screen& screen = SCREENS[state.range(0)];
    ScreenMachine scene(screen);
    std::size_t pixels = 0;
    for (auto _ : state) {
        const pc::Frame frame = pc::render_frame(scene.machine.pc, pc::CursorShown::yes);
        pixels = frame.pixels.size();
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixels));
    state.SetLabel("mode " + std::to_string(screen.mode));
}

// One whole redraw at scale 2 the way the window draws into a surface it cannot write
// directly: render, colour into a picture of display size, scale that with SDL into the
// window's surface; only the hand-over of the surface to the desktop is left out.
void BM_window_redraw_through_sdl_scale_2(benchmark::State& state) {
    const Screen& screen = SCREENS[state.range(0)];
    ScreenMachine scene(screen);
    const pc::ModeInfo info = pc::mode_info(screen.mode);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, info.width, info.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(
        0, info.width * WINDOW_SCALE, info.height * WINDOW_SCALE, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr || window == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Rect place{0, 0, window->w, window->h};
    for (auto _ : state) {
        const pc::Frame frame = pc::render_frame(scene.machine.pc, pc::CursorShown::yes);
        host::fill_picture(frame, picture, 0, frame.height);
        SDL_UpperBlitScaled(picture, nullptr, window, &place);
        benchmark::DoNotOptimize(window->pixels);
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * window->h * static_cast<int64_t>(window->pitch)));
    state.SetLabel("mode " + std::to_string(screen.mode));
    SDL_FreeSurface(window);
    SDL_FreeSurface(picture);
}

// The palette as pixels of the surface's format, as the window maps it for each redraw.
std::array<uint32_t, 256> colours_in(const pc::Frame& frame, const SDL_PixelFormat* format) {
    std::array<uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const pc::Rgb& c = frame.palette[i];
        colours[i] = SDL_MapRGB(format, c.r, c.g, c.b);
    }
    return colours;
}

// One whole redraw of the window at scale 2 the way the window draws it: render, and write
// the frame through its palette straight into the window's surface, each display pixel a
// 2 x 2 square; only the hand-over of the surface to the desktop is left out.
void BM_window_redraw_scale_2(benchmark::State& state) {
    const Screen& screen = SCREENS[state.range(0)];
    ScreenMachine scene(screen);
    const pc::ModeInfo info = pc::mode_info(screen.mode);
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(
        0, info.width * WINDOW_SCALE, info.height * WINDOW_SCALE, 32, SDL_PIXELFORMAT_ARGB8888);
    if (window == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        const pc::Frame frame = pc::render_frame(scene.machine.pc, pc::CursorShown::yes);
        host::paint_scaled(frame, colours_in(frame, window->format),
                           static_cast<uint8_t*>(window->pixels), window->pitch, WINDOW_SCALE, 0,
                           frame.height);
        benchmark::DoNotOptimize(window->pixels);
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * window->h * static_cast<int64_t>(window->pitch)));
    state.SetLabel("mode " + std::to_string(screen.mode));
    SDL_FreeSurface(window);
}

// One whole redraw of a 1920 x 1080 fullscreen window the way the window draws it: render,
// then the window's own painter, at 4:3 (sharp scaling into 1440 x 1080) or with square
// pixels (the largest whole factor), the black margins included; only the hand-over of the
// surface to the desktop is left out. Arguments: the screen, then 0 for 4:3 or 1 for square.
void BM_window_redraw_fullscreen_1080(benchmark::State& state) {
    const Screen& screen = SCREENS[state.range(0)];
    const auto aspect = state.range(1) == 0 ? host::Aspect::four_thirds : host::Aspect::square;
    ScreenMachine scene(screen);
    SDL_Surface* window =
        SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    if (window == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    host::FramePainter painter(aspect);
    const host::PixelTarget target{static_cast<uint8_t*>(window->pixels), window->pitch, window->w,
                                   window->h};
    const uint32_t black = SDL_MapRGB(window->format, 0, 0, 0);
    for (auto _ : state) {
        const pc::Frame frame = pc::render_frame(scene.machine.pc, pc::CursorShown::yes);
        painter.paint(frame, colours_in(frame, window->format), black, target, 0, frame.height,
                      host::PaintedArea::whole_target);
        benchmark::DoNotOptimize(window->pixels);
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * window->h * static_cast<int64_t>(window->pitch)));
    state.SetLabel("mode " + std::to_string(screen.mode) +
                   (aspect == host::Aspect::four_thirds ? ", 4:3" : ", square"));
    SDL_FreeSurface(window);
}

void BM_png_screenshot(benchmark::State& state) {
    const Screen& screen = SCREENS[state.range(0)];
    ScreenMachine scene(screen);
    for (auto _ : state) {
        const pc::Frame frame = pc::render_frame(scene.machine.pc);
        const auto written = host::write_png("bench_shot.png", frame);
        if (!written) {
            state.SkipWithError(written.error().c_str());
            return;
        }
    }
    state.SetLabel("mode " + std::to_string(screen.mode));
}

// The limit for a redraw: copying as many bytes as the window's surface holds at scale 2.
void BM_memcpy_window_surface(benchmark::State& state) {
    const pc::ModeInfo info = pc::mode_info(static_cast<uint8_t>(state.range(0)));
    const std::size_t size =
        std::size_t(info.width) * info.height * 4 * WINDOW_SCALE * WINDOW_SCALE;
    bench::copy_bytes(state, size);
    state.SetLabel("mode " + std::to_string(info.mode));
}

} // namespace

BENCHMARK(BM_render_frame)->DenseRange(0, 5)->ArgName("screen");
BENCHMARK(BM_window_redraw_scale_2)
    ->DenseRange(0, 5)
    ->ArgName("screen")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_window_redraw_through_sdl_scale_2)
    ->DenseRange(0, 5)
    ->ArgName("screen")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_window_redraw_fullscreen_1080)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})
    ->ArgNames({"screen", "square"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_png_screenshot)->DenseRange(0, 5)->ArgName("screen")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_memcpy_window_surface)
    ->Arg(pc::MODE_TEXT_3)
    ->Arg(pc::MODE_EGA_350)
    ->Arg(pc::MODE_MONO_480)
    ->Arg(pc::MODE_VGA_256)
    ->Unit(benchmark::kMicrosecond);
