// The window's title on an X display, given to the window system as UTF-8 whatever the
// program's locale: SDL converts a title through the C locale the programs run in, which
// leaves any character beyond ASCII out of the title the desktop shows.
#pragma once

#include <string>

#include "host/window/sdl_library.h"

namespace host {

// After SDL_SetWindowTitle: on X, writes the title's UTF-8 as _NET_WM_NAME (what desktops
// show) and its ASCII form as WM_NAME (for the oldest window managers); elsewhere nothing.
void set_x11_title(const SdlLibrary& sdl, SDL_Window* window, const std::string& utf8);

// The title in ASCII: the em dash a hyphen, the multiplication sign an x, any other character
// beyond ASCII a question mark.
std::string ascii_title(const std::string& utf8);

} // namespace host
