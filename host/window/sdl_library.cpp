// Finding SDL2 at run time with the dynamic loader.
#include "host/window/sdl_library.h"

#include "files/shared_library.h"

namespace host {

namespace {

constexpr files::SharedLibraryName SDL_LIBRARY = {SDL_LIBRARY_NAME, "libsdl2-2.0-0",
                                                  "SDL 2.0.5 or later is needed"};

} // namespace

common::Result<SdlLibrary, std::string> load_sdl_library() {
    return files::load_functions<SdlLibrary>(SDL_LIBRARY, [](auto& find, SdlLibrary& sdl) {
#define HOST_SDL_FIND(name) find("SDL_" #name, sdl.name);
        HOST_SDL_FUNCTIONS(HOST_SDL_FIND)
#undef HOST_SDL_FIND
    });
}

} // namespace host
