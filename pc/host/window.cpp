// Drawing the display into an SDL window: the frame's colour numbers through its palette into
// a 32-bit picture, scaled by a whole factor into the window's surface.
#include "pc/host/window.h"

#include <algorithm>
#include <cstring>

namespace pc::host {

namespace {

constexpr const char* NO_WINDOW_ADVICE =
    "; to run without a display, use --headless with a key script (--keys or --keys-file)";
// Room the desktop's title bar takes above the window, kept free when the scale is chosen.
constexpr int TITLE_BAR_ALLOWANCE = 40;
constexpr int FIRST_WIDTH = 640;
constexpr int FIRST_HEIGHT = 400;

bool same_picture(const Frame& a, const Frame& b) {
    return a.width == b.width && a.height == b.height && a.palette_size == b.palette_size &&
           a.palette == b.palette && a.pixels == b.pixels;
}

// The frame's pixels as ARGB8888 into a surface of the frame's size.
void fill_picture(const Frame& frame, SDL_Surface* picture) {
    std::array<uint32_t, 256> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const Rgb& c = frame.palette[i];
        colours[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
    auto* row = static_cast<uint8_t*>(picture->pixels);
    for (int y = 0; y < frame.height; ++y, row += picture->pitch) {
        auto* out = reinterpret_cast<uint32_t*>(row);
        const uint8_t* in = &frame.pixels[static_cast<size_t>(y) * frame.width];
        for (int x = 0; x < frame.width; ++x) {
            out[x] = colours[in[x]];
        }
    }
}

} // namespace

int fitting_scale(int width, int height, int space_width, int space_height) {
    if (width <= 0 || height <= 0) {
        return 1;
    }
    return std::max(1, std::min(space_width / width, space_height / height));
}

Result<std::unique_ptr<Window>, std::string> Window::open(const std::string& title, int scale) {
    auto loaded = load_sdl_library();
    if (!loaded) {
        return fail("cannot open a window: " + loaded.error() + NO_WINDOW_ADVICE);
    }
    const SdlLibrary& sdl = loaded.value();
    // The window's surface is copied to the screen by the window system itself, not through
    // OpenGL: a few hundred kilobytes a frame need no graphics driver, and the pixels on the
    // screen are exactly the surface's.
    sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string reason = sdl.GetError();
        sdl.Quit();
        return fail("cannot open a window (" + reason + ")" + NO_WINDOW_ADVICE);
    }
    SDL_Window* window = sdl.CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, FIRST_WIDTH, FIRST_HEIGHT,
                                          SDL_WINDOW_HIDDEN);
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
    picture_ = sdl_.CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32,
                                               SDL_PIXELFORMAT_ARGB8888);
}

// Draws the frame centred in the window at the largest whole factor its surface holds (the
// surface can lag behind a resize, or the desktop may have sized the window itself).
bool Window::paint(const Frame& frame) {
    SDL_Surface* target = sdl_.GetWindowSurface(window_);
    if (target == nullptr || picture_ == nullptr) {
        return false;
    }
    fill_picture(frame, picture_);
    const int scale = fitting_scale(frame.width, frame.height, target->w, target->h);
    SDL_Rect place{(target->w - frame.width * scale) / 2, (target->h - frame.height * scale) / 2,
                   frame.width * scale, frame.height * scale};
    sdl_.FillRect(target, nullptr, sdl_.MapRGB(target->format, 0, 0, 0));
    sdl_.UpperBlitScaled(picture_, nullptr, target, &place);
    return sdl_.UpdateWindowSurface(window_) == 0;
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
    if (drawn_ && !resized && same_picture(frame, last_)) {
        return;
    }
    drawn_ = paint(frame);
    last_ = frame;
}

} // namespace pc::host
