// Drawing the display into an SDL window: the frame's colour numbers through its palette into
// a 32-bit picture, scaled by a whole factor into the window's surface.
#include "pc/host/window.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pc::host {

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
std::pair<int, int> changed_lines(const Frame& a, const Frame& b) {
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

// Lines [first, end) of the frame as ARGB8888 into a surface of the frame's size.
void fill_picture(const Frame& frame, SDL_Surface* picture, int first, int end) {
    std::array<uint32_t, 256> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const Rgb& c = frame.palette[i];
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

// The largest whole factor (at least 1) by which a width x height picture fits into
// space_width x space_height.
int fitting_scale(int width, int height, int space_width, int space_height) {
    if (width <= 0 || height <= 0) {
        return 1;
    }
    return std::max(1, std::min(space_width / width, space_height / height));
}

// Starts SDL's video on a display; the error text says why there is none.
Result<void, std::string> start_video(const SdlLibrary& sdl) {
    // The window's surface is copied to the screen by the window system itself, not through
    // OpenGL: a few hundred kilobytes a frame need no graphics driver, and the pixels on the
    // screen are exactly the surface's.
    sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Ctrl-C and kill from the shell end the program as they end any other; closing the
    // window is the window's own way to end it.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("cannot open a window (" + std::string(sdl.GetError()) + ")");
    }
    if (!shows_on_a_screen(sdl.GetCurrentVideoDriver())) {
        const char* display = std::getenv("DISPLAY");
        const bool named = display != nullptr && *display != '\0';
        return fail("cannot open a window: no display could be opened" +
                    (named ? " (DISPLAY is " + std::string(display) + ")" : std::string()));
    }
    return {};
}

} // namespace

Result<std::unique_ptr<Window>, std::string> Window::open(const std::string& title, int scale) {
    auto loaded = load_sdl_library();
    if (!loaded) {
        return fail("cannot open a window: " + loaded.error() + NO_WINDOW_ADVICE);
    }
    const SdlLibrary& sdl = loaded.value();
    if (auto started = start_video(sdl); !started) {
        sdl.Quit();
        return fail(started.error() + NO_WINDOW_ADVICE);
    }
    SDL_Window* window =
        sdl.CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, FIRST_WIDTH,
                         FIRST_HEIGHT, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        const std::string reason = sdl.GetError();
        sdl.Quit();
        return fail("cannot open a window (" + reason + ")" + NO_WINDOW_ADVICE);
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

// Sizes the window for a frame of a new size, places it in the middle of its screen, and
// makes the picture that holds the frame.
void Window::fit_to(const Frame& frame) {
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
        sdl_.FreeSurface(picture_);
    }
    picture_ =
        sdl_.CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_ARGB8888);
}

// Draws lines [first, end) of the frame, centred in the window at the largest whole factor
// its surface holds (the surface can lag behind a resize, or the desktop may have sized the
// window itself). The whole window is drawn when `whole`, otherwise only those lines.
bool Window::paint(const Frame& frame, int first, int end, bool whole) {
    SDL_Surface* target = sdl_.GetWindowSurface(window_);
    if (target == nullptr || picture_ == nullptr) {
        return false;
    }
    fill_picture(frame, picture_, first, end);
    const int scale = fitting_scale(frame.width, frame.height, target->w, target->h);
    const int left = (target->w - frame.width * scale) / 2;
    const int top = (target->h - frame.height * scale) / 2;
    if (whole) {
        SDL_Rect place{left, top, frame.width * scale, frame.height * scale};
        sdl_.FillRect(target, nullptr, sdl_.MapRGB(target->format, 0, 0, 0));
        sdl_.UpperBlitScaled(picture_, nullptr, target, &place);
        return sdl_.UpdateWindowSurface(window_) == 0;
    }
    SDL_Rect lines{0, first, frame.width, end - first};
    SDL_Rect place{left, top + first * scale, frame.width * scale, (end - first) * scale};
    const SDL_Rect changed = place; // the blit clips its copy
    sdl_.UpperBlitScaled(picture_, &lines, target, &place);
    return sdl_.UpdateWindowSurfaceRects(window_, &changed, 1) == 0;
}

void Window::show(const Frame& frame, const std::string& title) {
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

} // namespace pc::host
