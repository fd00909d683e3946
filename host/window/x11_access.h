// What the window asks of X itself, beside SDL: the X window under an SDL window, and libX11's
// functions, which SDL has loaded already. Include last: X's headers define short macros
// (None, Status, Bool).
#pragma once

#include <optional>

#include "host/window/sdl_library.h"

#include <SDL_syswm.h>

namespace host {

struct X11Window {
    ::Display* display = nullptr;
    ::Window window = 0;
};

// The X window under `window`, when SDL shows it on X.
std::optional<X11Window> x11_window(const SdlLibrary& sdl, SDL_Window* window);

// A function of libX11 by name, when the process has the library loaded (none is loaded
// here), or nullptr.
void* x11_symbol(const char* name);

// Sets `function` to libX11's function of that name; false when there is none.
template <typename Function> bool find_x11_function(const char* name, Function& function) {
    function = reinterpret_cast<Function>(x11_symbol(name));
    return function != nullptr;
}

} // namespace host
