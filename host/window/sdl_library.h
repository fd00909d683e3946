// SDL2, loaded only when a window is opened: the headless runner never maps the library (it
// takes milliseconds and megabytes to start), so the programs do not link it. The SDL headers
// are used for the types; the functions come from a table filled from the loaded library.
#pragma once

#include <SDL.h>

#include <string>

#include "common/result.h"

// SDL_syswm.h would bring X's headers, and their short macros, to every file of the window;
// the one function of it the table names is declared as it declares it.
struct SDL_SysWMinfo;
extern "C" SDL_bool SDLCALL SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info);

namespace host {

// Every SDL function the window uses, by name without the SDL_ prefix.
#define HOST_SDL_FUNCTIONS(X)                                                                      \
    X(InitSubSystem)                                                                               \
    X(QuitSubSystem)                                                                               \
    X(Quit)                                                                                        \
    X(GetError)                                                                                    \
    X(SetHint)                                                                                     \
    X(GetCurrentVideoDriver)                                                                       \
    X(GetDisplayUsableBounds)                                                                      \
    X(GetWindowDisplayIndex)                                                                       \
    X(CreateWindow)                                                                                \
    X(DestroyWindow)                                                                               \
    X(ShowWindow)                                                                                  \
    X(SetWindowTitle)                                                                              \
    X(SetWindowSize)                                                                               \
    X(SetWindowPosition)                                                                           \
    X(GetWindowSize)                                                                               \
    X(SetWindowFullscreen)                                                                         \
    X(GetWindowWMInfo)                                                                             \
    X(GetWindowSurface)                                                                            \
    X(UpdateWindowSurface)                                                                         \
    X(UpdateWindowSurfaceRects)                                                                    \
    X(CreateRGBSurfaceWithFormat)                                                                  \
    X(FreeSurface)                                                                                 \
    X(UpperBlitScaled)                                                                             \
    X(FillRect)                                                                                    \
    X(MapRGB)                                                                                      \
    X(WaitEventTimeout)                                                                            \
    X(PollEvent)                                                                                   \
    X(StartTextInput)                                                                              \
    X(OpenAudioDevice)                                                                             \
    X(CloseAudioDevice)                                                                            \
    X(PauseAudioDevice)                                                                            \
    X(QueueAudio)                                                                                  \
    X(GetQueuedAudioSize)

struct SdlLibrary {
#define HOST_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    HOST_SDL_FUNCTIONS(HOST_SDL_POINTER)
#undef HOST_SDL_POINTER
};

// The name of the shared library loaded, for messages.
constexpr const char* SDL_LIBRARY_NAME = "libSDL2-2.0.so.0";

// Loads SDL2 and finds every function of the table. The library stays loaded until the
// process ends (what it pulls in, the display and sound libraries, is not safe to unload).
// The error text says which library or function is missing and which package brings it.
common::Result<SdlLibrary, std::string> load_sdl_library();

} // namespace host
