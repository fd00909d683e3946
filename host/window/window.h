// The window on the desktop that shows the display in the colours of the screenshots: at 4:3
// as the monitor showed it, or with square pixels; in a window the user may size, or
// fullscreen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/result.h"
#include "host/options.h"
#include "host/window/frame_painter.h"
#include "host/window/sdl_bell.h"
#include "host/window/sdl_library.h"
#include "pc/frame.h"

namespace host {

class Window {
public:
    // Loads SDL, starts its video and makes the window (shown at the first frame). The window's
    // first size is window_size() for the first frame and the desktop's usable area; `scale` 0
    // picks the largest factor that fits. The error text says why no window could be opened.
    static common::Result<std::unique_ptr<Window>, std::string> open(const std::string& title,
                                                                     int scale, Aspect aspect);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The SDL functions, for the events of this window.
    const SdlLibrary& sdl() const { return sdl_; }

    // Shows the frame under the title, only the lines that differ from what the window shows
    // drawn. A frame of another size resizes the window for it only while the window has the
    // size it was last given (the user's size, and fullscreen, are kept).
    void show(const pc::Frame& frame, const std::string& title);
    // Fullscreen on the desktop's display, or back to the window as it was. The picture is
    // laid out for the size the window gets on the screen: on X without a window manager,
    // which grants no fullscreen, the size it had.
    void toggle_fullscreen();
    // The desktop lost what the window showed (exposed, resized): the next show draws.
    void invalidate() { drawn_ = false; }
    // One short tone, when the machine has a sound device.
    void ring_bell() { bell_->ring(); }

private:
    Window(const SdlLibrary& sdl, SDL_Window* window, int scale, Aspect aspect);
    void fit_to(const pc::Frame& frame);
    bool keeps_its_size();
    std::pair<int, int> shown_part(const SDL_Surface& target) const;
    bool paint(const pc::Frame& frame, int first, int end, PaintedArea area);
    bool blit_scaled(const pc::Frame& frame, SDL_Surface* target, const PictureRect& place,
                     int first, int end);

    SdlLibrary sdl_;
    SDL_Window* window_ = nullptr;
    // The frame in 32-bit colour at display size, made only for a window surface the frame
    // cannot be written into directly.
    SDL_Surface* picture_ = nullptr;
    std::unique_ptr<SdlBell> bell_;
    int scale_option_ = 0;
    Aspect aspect_;
    FramePainter painter_;
    int given_width_ = 0; // the size the window was last given
    int given_height_ = 0;
    bool user_sized_ = false; // the window has been given another size since
    bool fullscreen_ = false;
    // The window's size on the screen when the window system says (see x11_window_size), as
    // the last whole picture found it.
    std::optional<std::pair<int, int>> screen_size_;
    bool shown_ = false;
    bool drawn_ = false;
    std::string title_;
    pc::Frame last_; // what the window shows
};

// Lines [first, end) of the frame, each pixel its palette colour as ARGB8888, into `picture`:
// a surface of the frame's size in that format whose pixels need no lock, with
// 0 <= first <= end <= frame.height. Writes only those lines. The window draws through such a
// picture, scaled by SDL, into a surface it cannot write into directly.
void fill_picture(const pc::Frame& frame, SDL_Surface* picture, int first, int end);

} // namespace host
