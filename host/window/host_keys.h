// The keys the window keeps for itself, which never reach the program: F11 and Alt+Enter
// toggle fullscreen, F12 writes a screenshot of the mode's own pixels, Shift+F12 one of the
// 4:3 picture as the window shows it.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>

namespace host {

enum class HostKey { none, fullscreen, screenshot, screenshot_as_seen };

// The window's own use of a key press (SDL's key code and KMOD_ modifiers held), or none.
// F11 and F12 count with any modifier (Shift makes F12 the one as seen): the PC's keyboard
// service the programs use knows no F11 and F12.
HostKey host_key(SDL_Keycode keycode, uint16_t modifiers);

} // namespace host
