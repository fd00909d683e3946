// Telling the window's own keys from the program's.
#include "host/window/host_keys.h"

namespace host {

HostKey host_key(SDL_Keycode keycode, uint16_t modifiers) {
    switch (keycode) {
    case SDLK_F11:
        return HostKey::fullscreen;
    case SDLK_F12:
        return (modifiers & KMOD_SHIFT) != 0 ? HostKey::screenshot_as_seen : HostKey::screenshot;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return (modifiers & KMOD_ALT) != 0 ? HostKey::fullscreen : HostKey::none;
    default:
        return HostKey::none;
    }
}

} // namespace host
