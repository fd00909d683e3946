// Finding SDL2 at run time with the dynamic loader.
#include "host/window/sdl_library.h"

#include <dlfcn.h>

namespace host {

namespace {

constexpr const char* SDL_PACKAGE = "libsdl2-2.0-0";

// Looks one function up; false (and the error text) when the library lacks it.
template <typename Pointer>
bool find_function(void* library, const char* name, Pointer& pointer, std::string& error) {
    pointer = reinterpret_cast<Pointer>(::dlsym(library, name));
    if (pointer == nullptr && error.empty()) {
        error = std::string(SDL_LIBRARY_NAME) + " has no " + name +
                " (SDL 2.0.5 or later is needed; install " + SDL_PACKAGE + ")";
    }
    return pointer != nullptr;
}

} // namespace

files::Result<SdlLibrary, std::string> load_sdl_library() {
    // Local binding: SDL's names stay out of the program's own symbol lookup.
    void* library = ::dlopen(SDL_LIBRARY_NAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        return files::fail(std::string("cannot load ") + SDL_LIBRARY_NAME + " (" +
                           (reason != nullptr ? reason : "not found") + "); install " +
                           SDL_PACKAGE);
    }
    SdlLibrary sdl;
    std::string error;
#define HOST_SDL_FIND(name) find_function(library, "SDL_" #name, sdl.name, error);
    HOST_SDL_FUNCTIONS(HOST_SDL_FIND)
#undef HOST_SDL_FIND
    if (!error.empty()) {
        ::dlclose(library); // nothing of it has run yet
        return files::fail(error);
    }
    return sdl;
}

} // namespace host
