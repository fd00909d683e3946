// Finding SDL2 at run time with the dynamic loader.
#include "host/window/sdl_library.h"

#include "files/shared_library.h"

namespace host {

namespace {

constexpr files::SharedLibraryName SDL_LIBRARY = {SDL_LIBRARY_NAME, "libsdl2-2.0-0",
                                                  "SDL 2.0.5 or later is needed"};

} // namespace

files::Result<SdlLibrary, std::string> load_sdl_library() {
    const auto library = files::load_shared_library(SDL_LIBRARY);
    if (!library) {
        return files::fail(library.error());
    }
    SdlLibrary sdl;
    std::string error;
#define HOST_SDL_FIND(name)                                                                        \
    files::find_function(library.value(), SDL_LIBRARY, "SDL_" #name, sdl.name, error);
    HOST_SDL_FUNCTIONS(HOST_SDL_FIND)
#undef HOST_SDL_FIND
    if (!error.empty()) {
        files::unload_unused_library(library.value());
        return files::fail(error);
    }
    return sdl;
}

} // namespace host
