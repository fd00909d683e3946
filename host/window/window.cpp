// Drawing the display into an SDL window: the frame's colour numbers through its palette
// straight into the window's surface, each display pixel a square of a whole factor's side.
#include "host/window/window.h"

#include "host/window/x11_size.h"
#include "host/window/x11_title.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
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

// Whether the window's surface can be drawn into directly: 32-bit pixels of 8-bit channels
// that need no lock.
bool takes_pixels_directly(const SDL_Surface* target) {
    const SDL_PixelFormat* format = target->format;
    return format->BytesPerPixel == 4 && format->Rloss == 0 && format->Gloss == 0 &&
           format->Bloss == 0 && !SDL_MUSTLOCK(target);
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
common::Result<void, std::string> start_video(const SdlLibrary& sdl) {
    // The window's surface is copied to the screen by the window system itself, not through
    // OpenGL: a few hundred kilobytes a frame need no graphics driver, and the pixels on the
    // screen are exactly the surface's.
    sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Ctrl-C and kill from the shell end the program as they end any other; closing the
    // window is the window's own way to end it.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    pass_errors_of_events_to_gone_windows();
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return common::fail("cannot open a window (" + std::string(sdl.GetError()) + ")");
    }
    if (!shows_on_a_screen(sdl.GetCurrentVideoDriver())) {
        const char* display = std::getenv("DISPLAY");
        const bool named = display != nullptr && *display != '\0';
        return common::fail("cannot open a window: no display could be opened" +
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

common::Result<std::unique_ptr<Window>, std::string> Window::open(const std::string& title,
                                                                  int scale, Aspect aspect) {
    auto loaded = load_sdl_library();
    if (!loaded) {
        return common::fail("cannot open a window: " + loaded.error() + NO_WINDOW_ADVICE);
    }
    const SdlLibrary& sdl = loaded.value();
    if (auto started = start_video(sdl); !started) {
        sdl.Quit();
        return common::fail(started.error() + NO_WINDOW_ADVICE);
    }
    SDL_Window* window =
        sdl.CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, FIRST_WIDTH,
                         FIRST_HEIGHT, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        const std::string reason = sdl.GetError();
        sdl.Quit();
        return common::fail("cannot open a window (" + reason + ")" + NO_WINDOW_ADVICE);
    }
    sdl.StartTextInput();
    return std::unique_ptr<Window>(new Window(sdl, window, scale, aspect));
}

Window::Window(const SdlLibrary& sdl, SDL_Window* window, int scale, Aspect aspect)
    : sdl_(sdl), window_(window), scale_option_(scale), aspect_(aspect), painter_(aspect) {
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

// Gives the window its size for the frame (see window_size), within the desktop's usable area
// less the title bar.
void Window::fit_to(const pc::Frame& frame) {
    const int display = std::max(0, sdl_.GetWindowDisplayIndex(window_));
    SDL_Rect usable{0, 0, frame.width, frame.height + TITLE_BAR_ALLOWANCE};
    if (sdl_.GetDisplayUsableBounds(display, &usable) != 0) {
        usable = SDL_Rect{0, 0, frame.width, frame.height + TITLE_BAR_ALLOWANCE};
    }
    const auto [width, height] =
        window_size(frame, aspect_, scale_option_, usable.w, usable.h - TITLE_BAR_ALLOWANCE);
    sdl_.SetWindowSize(window_, width, height);
    given_width_ = width;
    given_height_ = height;
}

// Whether the window still has the size it was last given, neither fullscreen nor sized by the
// user (once sized by the user, it keeps that size for good).
bool Window::keeps_its_size() {
    if (fullscreen_ || user_sized_) {
        return false;
    }
    int width = 0, height = 0;
    sdl_.GetWindowSize(window_, &width, &height);
    user_sized_ = width != given_width_ || height != given_height_;
    return !user_sized_;
}

void Window::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    sdl_.SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    drawn_ = false;
}

// The part of the window's surface that the screen shows, from its top left corner: all of
// it, or less while the window on the screen is smaller than SDL has made the surface.
std::pair<int, int> Window::shown_part(const SDL_Surface& target) const {
    if (!screen_size_) {
        return {target.w, target.h};
    }
    return {std::min(target.w, screen_size_->first), std::min(target.h, screen_size_->second)};
}

// Draws lines [first, end) of the frame in their place in the window's surface (which can lag
// behind a resize, or be sized by the desktop itself), laid out for the part the screen shows.
// The whole window is drawn when the area says so, otherwise only those lines.
bool Window::paint(const pc::Frame& frame, int first, int end, PaintedArea area) {
    SDL_Surface* target = sdl_.GetWindowSurface(window_);
    if (target == nullptr) {
        return false;
    }
    if (area == PaintedArea::whole_target) {
        // Every change of size (ours, the user's, the desktop's, or a fullscreen request)
        // asks for a whole picture, so the size is looked at again only here.
        screen_size_ = x11_window_size(sdl_, window_);
    }
    const auto [width, height] = shown_part(*target);
    std::optional<PictureRect> drawn;
    if (takes_pixels_directly(target)) {
        const PixelTarget pixels{static_cast<uint8_t*>(target->pixels), target->pitch, width,
                                 height};
        drawn = painter_.paint(frame, colours_in(sdl_, frame, target->format),
                               sdl_.MapRGB(target->format, 0, 0, 0), pixels, first, end, area);
    }
    if (!drawn) {
        const PictureRect place = painter_.place(frame, width, height);
        if (!blit_scaled(frame, target, place, first, end)) {
            return false;
        }
        area = PaintedArea::whole_target;
    }
    if (area == PaintedArea::whole_target) {
        return sdl_.UpdateWindowSurface(window_) == 0;
    }
    const SDL_Rect changed{drawn->x, drawn->y, drawn->width, drawn->height};
    return sdl_.UpdateWindowSurfaceRects(window_, &changed, 1) == 0;
}

// The whole frame through a 32-bit picture of display size, scaled into its place in the
// surface by SDL (nearest pixels), which converts to any pixel format and clips to the surface;
// false when there is no picture to draw through.
bool Window::blit_scaled(const pc::Frame& frame, SDL_Surface* target, const PictureRect& place,
                         int first, int end) {
    if (picture_ == nullptr) {
        picture_ = sdl_.CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
        if (picture_ == nullptr) {
            return false;
        }
        first = 0;
        end = frame.height;
    }
    fill_picture(frame, picture_, first, end);
    sdl_.FillRect(target, nullptr, sdl_.MapRGB(target->format, 0, 0, 0));
    SDL_Rect to{place.x, place.y, place.width, place.height};
    sdl_.UpperBlitScaled(picture_, nullptr, target, &to); // clips `to`, so it is a copy
    return true;
}

void Window::show(const pc::Frame& frame, const std::string& title) {
    if (title != title_) {
        sdl_.SetWindowTitle(window_, title.c_str());
        set_x11_title(sdl_, window_, title);
        title_ = title;
    }
    const bool resized = frame.width != last_.width || frame.height != last_.height;
    if (resized && picture_ != nullptr) {
        sdl_.FreeSurface(picture_); // of the old size; made again if it is needed
        picture_ = nullptr;
    }
    if (!shown_) {
        fit_to(frame);
        const int display = std::max(0, sdl_.GetWindowDisplayIndex(window_));
        const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        sdl_.SetWindowPosition(window_, centred, centred);
        sdl_.ShowWindow(window_);
        shown_ = true;
    } else if (resized && keeps_its_size()) {
        fit_to(frame);
    }
    if (!drawn_ || resized || frame.palette != last_.palette) {
        drawn_ = paint(frame, 0, frame.height, PaintedArea::whole_target);
    } else {
        // Only what changed: a blinking cursor is two lines of the frame.
        const auto [first, end] = changed_lines(frame, last_);
        if (first == end) {
            return;
        }
        drawn_ = paint(frame, first, end, PaintedArea::lines);
    }
    last_ = frame;
}

} // namespace host
