// Writing the window's title properties with libX11 itself, which SDL has loaded already.
#include "host/window/x11_title.h"

// Last: X's headers define short macros (None, Status, Bool).
#include "host/window/x11_access.h"

namespace host {

namespace {

struct XTitleFunctions {
    decltype(&::XInternAtom) intern_atom = nullptr;
    decltype(&::XChangeProperty) change_property = nullptr;
    decltype(&::XFlush) flush = nullptr;
};

// Stops at the first name that libX11 lacks, leaving the later pointers null, so `x` may be used
// only when this returns true.
bool find_x_functions(XTitleFunctions& x) {
    return find_x11_function("XInternAtom", x.intern_atom) &&
           find_x11_function("XChangeProperty", x.change_property) &&
           find_x11_function("XFlush", x.flush);
}

void set_text(const XTitleFunctions& x, ::Display* display, ::Window window, const char* property,
              const char* type, const std::string& text) {
    // False makes the server create an atom it does not have yet. Format 8 means the data is
    // bytes, so the length is the byte count, without a terminating NUL.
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
        // The lead byte counts whatever it is, so even a stray continuation byte moves the loop
        // on. The bytes E2 80 94 give length 3 and become one hyphen, not three marks.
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
    const auto on_x = x11_window(sdl, window);
    XTitleFunctions x;
    if (!on_x || !find_x_functions(x)) {
        return;
    }
    set_text(x, on_x->display, on_x->window, "_NET_WM_NAME", "UTF8_STRING", utf8);
    set_text(x, on_x->display, on_x->window, "WM_NAME", "STRING", ascii_title(utf8));
    // Xlib buffers property changes, which have no reply to wait for; without the flush the new
    // title could sit in the buffer until later X traffic.
    x.flush(on_x->display);
}

} // namespace host
