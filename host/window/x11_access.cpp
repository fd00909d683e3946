// Reaching X through the window SDL made and the libX11 SDL loaded.
#include "host/window/x11_access.h"

#include <dlfcn.h>

namespace host {

std::optional<X11Window> x11_window(const SdlLibrary& sdl, SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (sdl.GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return X11Window{info.info.x11.display, info.info.x11.window};
}

void* x11_symbol(const char* name) {
    void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (library == nullptr) {
        return nullptr;
    }
    void* symbol = ::dlsym(library, name);
    ::dlclose(library); // only the reference taken here; the library stays loaded
    return symbol;
}

} // namespace host
