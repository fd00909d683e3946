// The window on the desktop that shows the display: each display pixel a square of whole
// window pixels, in the colours of the screenshots, the title naming the program and mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/window/sdl_bell.h"
#include "host/window/sdl_library.h"
#include "pc/frame.h"
#include "pc/result.h"

namespace host {

class Window {
public:
    // Loads SDL, starts its video and makes the window (shown at the first frame). `scale` 0
    // picks, for each display size, the largest factor that fits the desktop. The error text
    // says why no window could be opened.
    static files::Result<std::unique_ptr<Window>, std::string> open(const std::string& title,
                                                                    int scale);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The SDL functions, for the events of this window.
    const SdlLibrary& sdl() const { return sdl_; }

    // Shows the frame under the title: the window takes the frame's size times the scale when
    // the size changes; only the lines that differ from what the window shows are drawn.
    void show(const pc::Frame& frame, const std::string& title);
    // The desktop lost what the window showed (exposed, resized): the next show draws.
    void invalidate() { drawn_ = false; }
    // One short tone, when the machine has a sound device.
    void ring_bell() { bell_->ring(); }

private:
    Window(const SdlLibrary& sdl, SDL_Window* window, int scale);
    void fit_to(const pc::Frame& frame);
    bool paint(const pc::Frame& frame, int first, int end, bool whole);
    bool blit_scaled(const pc::Frame& frame, SDL_Surface* target, const SDL_Rect& place, int first,
                     int end);

    SdlLibrary sdl_;
    SDL_Window* window_ = nullptr;
    // The frame in 32-bit colour at display size, made only for a window surface the frame
    // cannot be written into directly.
    SDL_Surface* picture_ = nullptr;
    std::unique_ptr<SdlBell> bell_;
    int scale_option_ = 0;
    bool shown_ = false;
    bool drawn_ = false;
    std::string title_;
    pc::Frame last_; // what the window shows
};

// Lines [first, end) of the frame into 32-bit pixels, each display pixel a scale x scale square
// of `colours[index]` (the palette as pixel values): the picture's top left corner is at
// `pixels`, and each line of pixels is `pitch` bytes from the one before. Writes nothing
// outside the squares of those lines.
void paint_scaled(const pc::Frame& frame, const std::array<uint32_t, 256>& colours, uint8_t* pixels,
                  ptrdiff_t pitch, int scale, int first, int end);

// Lines [first, end) of the frame, each pixel its palette colour as ARGB8888, into `picture`:
// a surface of the frame's size in that format whose pixels need no lock, with
// 0 <= first <= end <= frame.height. Writes only those lines. The window draws through such a
// picture, scaled by SDL, into a surface it cannot write into directly.
void fill_picture(const pc::Frame& frame, SDL_Surface* picture, int first, int end);

} // namespace host
