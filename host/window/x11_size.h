// The window's size on an X display as the X server has it. SDL takes its own fullscreen
// request as granted and sizes the window's surface for the whole screen at once, while on X
// the window changes only when a window manager grants the request: without one it keeps its
// size, and a picture laid out for the surface would be cropped.
#pragma once

#include <optional>
#include <utility>

#include "host/window/sdl_library.h"

namespace host {

// The width and height the X server gives `window`; nothing when it is not shown on X.
std::optional<std::pair<int, int>> x11_window_size(const SdlLibrary& sdl, SDL_Window* window);

} // namespace host
