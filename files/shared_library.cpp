// Finding a shared library and its functions at run time with the dynamic loader.
#include "files/shared_library.h"

#include <dlfcn.h>

namespace files {

common::Result<void*, std::string> load_shared_library(const SharedLibraryName& name) {
    // RTLD_NOW binds the library's undefined functions here, so one that cannot be resolved fails
    // the load, not a later call.
    void* library = ::dlopen(name.file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // Reading dlerror also clears it, so one result serves both the test and the message.
        const char* reason = ::dlerror();
        return common::fail(std::string("cannot load ") + name.file + " (" +
                            (reason != nullptr ? reason : "not found") + "); install " +
                            name.package);
    }
    return library;
}

void* find_symbol(void* library, const SharedLibraryName& name, const char* symbol,
                  std::string& error) {
    void* address = ::dlsym(library, symbol);
    if (address == nullptr && error.empty()) {
        // With package P, an empty `needed` gives "(install P)" and "N" gives "(N; install P)".
        error = std::string(name.file) + " has no " + symbol + " (" + name.needed +
                (*name.needed != '\0' ? "; " : "") + "install " + name.package + ")";
    }
    return address;
}

// Gives back the reference dlopen took; addresses from find_symbol must not be used afterwards.
void unload_unused_library(void* library) {
    ::dlclose(library);
}

} // namespace files
