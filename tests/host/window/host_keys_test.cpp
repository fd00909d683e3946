// The keys the window keeps for itself, with every modifier that counts: F11 and Alt+Enter
// (either Enter) toggle fullscreen, F12 is the screenshot and Shift+F12 the one as seen; every
// other key, Enter without Alt among them, goes to the program.
#include "host/window/host_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(HostKeys, F11AltEnterF12AndShiftF12AreTheWindowsAndNoOtherKey) {
    const struct {
        SDL_Keycode key;
        uint16_t modifiers;
        host::HostKey want;
    } cases[] = {
        {SDLK_F11, KMOD_NONE, host::HostKey::fullscreen},
        {SDLK_F11, KMOD_LSHIFT, host::HostKey::fullscreen},
        {SDLK_RETURN, KMOD_LALT, host::HostKey::fullscreen},
        {SDLK_RETURN, KMOD_RALT, host::HostKey::fullscreen},
        {SDLK_KP_ENTER, KMOD_LALT, host::HostKey::fullscreen},
        {SDLK_F12, KMOD_NONE, host::HostKey::screenshot},
        {SDLK_F12, KMOD_LCTRL, host::HostKey::screenshot},
        {SDLK_F12, KMOD_LSHIFT, host::HostKey::screenshot_as_seen},
        {SDLK_F12, KMOD_RSHIFT | KMOD_NUM, host::HostKey::screenshot_as_seen},
        {SDLK_RETURN, KMOD_NONE, host::HostKey::none},
        {SDLK_RETURN, KMOD_LCTRL, host::HostKey::none},
        {SDLK_F10, KMOD_NONE, host::HostKey::none},
        {SDLK_1, KMOD_LALT, host::HostKey::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::host_key(c.key, c.modifiers), c.want) << c.key << " with " << c.modifiers;
    }
}

} // namespace
