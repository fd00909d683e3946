// Drawing the display into an SDL window: the frame's colour numbers through its palette
// straight into the window's surface, each display pixel a square of a whole factor's side.
#include "host/window/window.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

// Last: X's headers define short macros (None, Status, Bool).
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace host {

namespace {

constexpr const char* NO_WINDOW_ADVICE =
    "; to run without a display, use --headless with a key script (--keys or --keys-file)";
// Room the desktop's title bar takes above the window, kept free when the scale is chosen.
constexpr int TITLE_BAR_ALLOWANCE = 40;
constexpr int FIRST_WIDTH = 640;
constexpr int FIRST_HEIGHT = 400;

// SDL falls back to drivers that draw into memory when it finds no display; a window there
// would wait for keys nobody can press.
bool shows_on_a_screen(const char* driver) {
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
           std::strcmp(driver, "dummy") != 0;
}

// The lines [first, end) in which two frames of one size differ; first == end when none.
std::pair<int, int> changed_lines(const pc::Frame& a, const pc::Frame& b) {
    const auto width = static_cast<size_t>(a.width);
    const auto same_line = [&](int y) {
        const size_t start = static_cast<size_t>(y) * width;
        return std::memcmp(&a.pixels[start], &b.pixels[start], width) == 0;
    };
    int first = 0;
    while (first < a.height && same_line(first)) {
        ++first;
    }
    int end = a.height;
    while (end > first && same_line(end - 1)) {
        --end;
    }
    return {first, end};
}

// The frame's 256 colours as pixels of `format`.
std::array<uint32_t, 256> colours_in(const SdlLibrary& sdl, const pc::Frame& frame,
                                     const SDL_PixelFormat* format) {
    std::array<uint32_t, 256> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const pc::Rgb& c = frame.palette[i];
        colours[i] = sdl.MapRGB(format, c.r, c.g, c.b);
    }
    return colours;
}

// One line of the frame coloured and widened into `out`, each pixel `scale` times. Scales 1
// and 2, the usual ones, have loops of their own that the compiler can unroll.
void widen_line(const uint8_t* in, int width, const std::array<uint32_t, 256>& colours, int scale,
                uint32_t* out) {
    if (scale == 1) {
        for (int x = 0; x < width; ++x) {
            out[x] = colours[in[x]];
        }
    } else if (scale == 2) {
        for (int x = 0; x < width; ++x) {
            out[2 * x] = out[2 * x + 1] = colours[in[x]];
        }
    } else {
        for (int x = 0; x < width; ++x) {
            std::fill_n(out + static_cast<ptrdiff_t>(x) * scale, scale, colours[in[x]]);
        }
    }
}

// Black around the picture's place in the surface: the bands above and below, the strips
// beside it.
void clear_margins(const SdlLibrary& sdl, SDL_Surface* target, const SDL_Rect& place) {
    const uint32_t black = sdl.MapRGB(target->format, 0, 0, 0);
    const int below = place.y + place.h;
    const int right = place.x + place.w;
    const SDL_Rect margins[] = {{0, 0, target->w, place.y},
                                {0, below, target->w, target->h - below},
                                {0, place.y, place.x, place.h},
                                {right, place.y, target->w - right, place.h}};
    for (const SDL_Rect& margin : margins) {
        if (margin.w > 0 && margin.h > 0) {
            sdl.FillRect(target, &margin, black);
        }
    }
}

// Whether the picture at `place` can be written straight into the surface: 32-bit pixels that
// need no lock, and room for the whole picture (a desktop may make the window smaller).
bool takes_picture_directly(const SDL_Surface* target, const SDL_Rect& place) {
    return target->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(target) && place.x >= 0 &&
           place.y >= 0 && place.x + place.w <= target->w && place.y + place.h <= target->h;
}

// The largest whole factor (at least 1) by which a width x height picture fits into
// space_width x space_height.
int fitting_scale(int width, int height, int space_width, int space_height) {
    if (width <= 0 || height <= 0) {
        return 1;
    }
    return std::max(1, std::min(space_width / width, space_height / height));
}

// SDL ends its wait for events by sending a message to the window over a second connection
// to the X server, and the server may take that message only after the window is gone at the
// end of the program. The error comes back when SDL closes that connection, and Xlib's own
// answer to an error is to print it and end the process with status 1, whatever status the
// program ended with. An event for a window that is gone is simply not delivered, which
// harms nothing, so that error is let pass; every other goes on to the handler before.
// The handler before, and whether ours is installed, are the window's only process-wide state,
// and must be: Xlib keeps one error handler for the whole process and calls it as a plain
// function with no data of ours, so the handler it replaced can only be kept in a variable of
// the process, set once however many windows the process opens.
using XErrorHandlerFunction = int (*)(::Display*, XErrorEvent*);
XErrorHandlerFunction earlier_x_error_handler = nullptr;

int let_events_to_gone_windows_pass(::Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return earlier_x_error_handler != nullptr ? earlier_x_error_handler(display, error) : 0;
}

// Installed once, before SDL starts its video, so that SDL's own handler passes errors on to
// it. libX11 stays loaded for the handler; without it SDL shows no window on X either.
void pass_errors_of_events_to_gone_windows() {
    static bool installed = false;
    if (installed) {
        return;
    }
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    const auto set_handler = reinterpret_cast<decltype(&::XSetErrorHandler)>(
        x11 != nullptr ? ::dlsym(x11, "XSetErrorHandler") : nullptr);
    if (set_handler != nullptr) {
        earlier_x_error_handler = set_handler(let_events_to_gone_windows_pass);
        installed = true;
    }
}

// Starts SDL's video on a display; the error text says why there is none.
files::Result<void, std::string> start_video(const SdlLibrary& sdl) {
    // The window's surface is copied to the screen by the window system itself, not through
    // OpenGL: a few hundred kilobytes a frame need no graphics driver, and the pixels on the
    // screen are exactly the surface's.
    sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Ctrl-C and kill from the shell end the program as they end any other; closing the
    // window is the window's own way to end it.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    pass_errors_of_events_to_gone_windows();
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return files::fail("cannot open a window (" + std::string(sdl.GetError()) + ")");
    }
    if (!shows_on_a_screen(sdl.GetCurrentVideoDriver())) {
        const char* display = std::getenv("DISPLAY");
        const bool named = display != nullptr && *display != '\0';
        return files::fail("cannot open a window: no display could be opened" +
                           (named ? " (DISPLAY is " + std::string(display) + ")" : std::string()));
    }
    return {};
}

} // namespace

// The palette is turned into ARGB8888 pixels once, so each display pixel costs one look-up.
void fill_picture(const pc::Frame& frame, SDL_Surface* picture, int first, int end) {
    std::array<uint32_t, 256> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const pc::Rgb& c = frame.palette[i];
        colours[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
    auto* row =
        static_cast<uint8_t*>(picture->pixels) + static_cast<ptrdiff_t>(first) * picture->pitch;
    for (int y = first; y < end; ++y, row += picture->pitch) {
        auto* out = reinterpret_cast<uint32_t*>(row);
        const uint8_t* in = &frame.pixels[static_cast<size_t>(y) * frame.width];
        for (int x = 0; x < frame.width; ++x) {
            out[x] = colours[in[x]];
        }
    }
}

// Each line is coloured and widened once into the first pixel line of its squares and copied
// into the others, so no picture of display size is made on the way.
void paint_scaled(const pc::Frame& frame, const std::array<uint32_t, 256>& colours, uint8_t* pixels,
                  ptrdiff_t pitch, int scale, int first, int end) {
    const auto row_bytes = static_cast<size_t>(frame.width) * static_cast<size_t>(scale) * 4;
    uint8_t* row = pixels + static_cast<ptrdiff_t>(first) * scale * pitch;
    for (int y = first; y < end; ++y) {
        const uint8_t* in = &frame.pixels[static_cast<size_t>(y) * frame.width];
        widen_line(in, frame.width, colours, scale, reinterpret_cast<uint32_t*>(row));
        for (int s = 1; s < scale; ++s) {
            std::memcpy(row + s * pitch, row, row_bytes);
        }
        row += scale * pitch;
    }
}

files::Result<std::unique_ptr<Window>, std::string> Window::open(const std::string& title,
                                                                 int scale) {
    auto loaded = load_sdl_library();
    if (!loaded) {
        return files::fail("cannot open a window: " + loaded.error() + NO_WINDOW_ADVICE);
    }
    const SdlLibrary& sdl = loaded.value();
    if (auto started = start_video(sdl); !started) {
        sdl.Quit();
        return files::fail(started.error() + NO_WINDOW_ADVICE);
    }
    SDL_Window* window =
        sdl.CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, FIRST_WIDTH,
                         FIRST_HEIGHT, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        const std::string reason = sdl.GetError();
        sdl.Quit();
        return files::fail("cannot open a window (" + reason + ")" + NO_WINDOW_ADVICE);
    }
    sdl.StartTextInput();
    return std::unique_ptr<Window>(new Window(sdl, window, scale));
}

Window::Window(const SdlLibrary& sdl, SDL_Window* window, int scale)
    : sdl_(sdl), window_(window), scale_option_(scale) {
    bell_ = std::make_unique<SdlBell>(sdl_);
}

Window::~Window() {
    bell_.reset();
    if (picture_ != nullptr) {
        sdl_.FreeSurface(picture_);
    }
    sdl_.DestroyWindow(window_);
    sdl_.Quit();
}

// Sizes the window for a frame of a new size and places it in the middle of its screen.
void Window::fit_to(const pc::Frame& frame) {
    const int display = std::max(0, sdl_.GetWindowDisplayIndex(window_));
    int scale = scale_option_;
    if (scale == 0) {
        SDL_Rect usable{0, 0, frame.width, frame.height + TITLE_BAR_ALLOWANCE};
        if (sdl_.GetDisplayUsableBounds(display, &usable) != 0) {
            usable = SDL_Rect{0, 0, frame.width, frame.height + TITLE_BAR_ALLOWANCE};
        }
        scale = fitting_scale(frame.width, frame.height, usable.w, usable.h - TITLE_BAR_ALLOWANCE);
    }
    sdl_.SetWindowSize(window_, frame.width * scale, frame.height * scale);
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    sdl_.SetWindowPosition(window_, centred, centred);
    if (picture_ != nullptr) {
        sdl_.FreeSurface(picture_); // of the old size; made again if it is needed
        picture_ = nullptr;
    }
}

// Draws lines [first, end) of the frame, centred in the window at the largest whole factor
// its surface holds (the surface can lag behind a resize, or the desktop may have sized the
// window itself). The whole window is drawn when `whole`, otherwise only those lines.
bool Window::paint(const pc::Frame& frame, int first, int end, bool whole) {
    SDL_Surface* target = sdl_.GetWindowSurface(window_);
    if (target == nullptr) {
        return false;
    }
    const int scale = fitting_scale(frame.width, frame.height, target->w, target->h);
    const SDL_Rect place{(target->w - frame.width * scale) / 2,
                         (target->h - frame.height * scale) / 2, frame.width * scale,
                         frame.height * scale};
    if (whole) {
        clear_margins(sdl_, target, place);
    }
    if (takes_picture_directly(target, place)) {
        auto* corner = static_cast<uint8_t*>(target->pixels) +
                       static_cast<ptrdiff_t>(place.y) * target->pitch +
                       static_cast<ptrdiff_t>(place.x) * 4;
        paint_scaled(frame, colours_in(sdl_, frame, target->format), corner, target->pitch, scale,
                     first, end);
    } else if (!blit_scaled(frame, target, place, first, end)) {
        return false;
    }
    if (whole) {
        return sdl_.UpdateWindowSurface(window_) == 0;
    }
    const SDL_Rect changed{place.x, place.y + first * scale, place.w, (end - first) * scale};
    return sdl_.UpdateWindowSurfaceRects(window_, &changed, 1) == 0;
}

// Lines [first, end) of the frame through a 32-bit picture of display size, scaled into the
// surface by SDL, which converts to any pixel format and clips to the surface; false when
// there is no picture to draw through.
bool Window::blit_scaled(const pc::Frame& frame, SDL_Surface* target, const SDL_Rect& place,
                         int first, int end) {
    if (picture_ == nullptr) {
        picture_ = sdl_.CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
        if (picture_ == nullptr) {
            return false;
        }
    }
    fill_picture(frame, picture_, first, end);
    const int scale = place.w / frame.width;
    SDL_Rect lines{0, first, frame.width, end - first};
    SDL_Rect to{place.x, place.y + first * scale, place.w, (end - first) * scale};
    sdl_.UpperBlitScaled(picture_, &lines, target, &to); // clips `to`, so it is a copy
    return true;
}

void Window::show(const pc::Frame& frame, const std::string& title) {
    if (title != title_) {
        sdl_.SetWindowTitle(window_, title.c_str());
        title_ = title;
    }
    const bool resized = frame.width != last_.width || frame.height != last_.height;
    if (resized) {
        fit_to(frame);
    }
    if (!shown_) {
        sdl_.ShowWindow(window_);
        shown_ = true;
    }
    if (!drawn_ || resized || frame.palette != last_.palette) {
        drawn_ = paint(frame, 0, frame.height, true);
    } else {
        // Only what changed: a blinking cursor is two lines of the frame.
        const auto [first, end] = changed_lines(frame, last_);
        if (first == end) {
            return;
        }
        drawn_ = paint(frame, first, end, false);
    }
    last_ = frame;
}

} // namespace host
