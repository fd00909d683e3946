// Writing the window's title properties with libX11 itself, which SDL has loaded already.
#include "host/window/x11_title.h"

#include <dlfcn.h>

// Last: X's headers define short macros (None, Status, Bool).
#include <SDL_syswm.h>

namespace host {

namespace {

// Puts a title on an X window by setting two text properties on it directly. set_x11_title gets
// the display and window from SDL, find_x_functions looks up the Xlib calls in the library the
// process already holds, and set_text sends each property. When the window is not an X11 one, or a
// function cannot be found, the title stays as it was and no error is reported.
struct XTitleFunctions {
    decltype(&::XInternAtom) intern_atom = nullptr;
    decltype(&::XChangeProperty) change_property = nullptr;
    decltype(&::XFlush) flush = nullptr;
};

// libX11's functions, when the process has the library loaded (no loading of our own).
bool find_x_functions(XTitleFunctions& x) {
    void* library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (library == nullptr) {
        return false;
    }
    x.intern_atom = reinterpret_cast<decltype(x.intern_atom)>(::dlsym(library, "XInternAtom"));
    x.change_property =
        reinterpret_cast<decltype(x.change_property)>(::dlsym(library, "XChangeProperty"));
    x.flush = reinterpret_cast<decltype(x.flush)>(::dlsym(library, "XFlush"));
    ::dlclose(library); // only the reference taken here; the library stays loaded
    // All three are required together, because the callers use the pointers without checking them
    // again.
    return x.intern_atom != nullptr && x.change_property != nullptr && x.flush != nullptr;
}

void set_text(const XTitleFunctions& x, ::Display* display, ::Window window, const char* property,
              const char* type, const std::string& text) {
    // Format 8 marks the data as bytes, so the element count is the size in bytes and no
    // terminating null is sent. False lets the server create an atom it does not know yet.
    x.change_property(display, window, x.intern_atom(display, property, False),
                      x.intern_atom(display, type, False), 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
}

} // namespace

std::string ascii_title(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // The continuation bytes (10xxxxxx) after the lead byte go with it, so E2 80 94 has length
        // 3 and gives a single hyphen. Starting at 1 keeps the outer loop advancing even on a
        // stray byte.
        size_t length = 1;
        while (i + length < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        const std::string character = utf8.substr(i, length);
        out += character == "\u2014" ? "-" : character == "\u00D7" ? "x" : "?";
        i += length;
    }
    return out;
}

void set_x11_title(const SdlLibrary& sdl, SDL_Window* window, const std::string& utf8) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of the structure the caller has, so it must be
    // set before the call.
    SDL_VERSION(&info.version);
    if (sdl.GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    XTitleFunctions x;
    if (!find_x_functions(x)) {
        return;
    }
    set_text(x, info.info.x11.display, info.info.x11.window, "_NET_WM_NAME", "UTF8_STRING", utf8);
    set_text(x, info.info.x11.display, info.info.x11.window, "WM_NAME", "STRING",
             ascii_title(utf8));
    // Xlib buffers its requests; without the flush the new title could wait there until some later
    // call sends it.
    x.flush(info.info.x11.display);
}

} // namespace host
