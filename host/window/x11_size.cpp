// Asking the X server for the window's size, one round trip.
#include "host/window/x11_size.h"

// Last: X's headers define short macros (None, Status, Bool).
#include "host/window/x11_access.h"

namespace host {

std::optional<std::pair<int, int>> x11_window_size(const SdlLibrary& sdl, SDL_Window* window) {
    const auto on_x = x11_window(sdl, window);
    decltype(&::XGetWindowAttributes) get_attributes = nullptr;
    if (!on_x || !find_x11_function("XGetWindowAttributes", get_attributes)) {
        return std::nullopt;
    }
    XWindowAttributes attributes{};
    if (get_attributes(on_x->display, on_x->window, &attributes) == 0) {
        return std::nullopt;
    }
    return std::pair{attributes.width, attributes.height};
}

} // namespace host
