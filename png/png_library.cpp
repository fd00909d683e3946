// Finding libpng at run time, once per process.
#include "png/png_library.h"

#include "files/shared_library.h"

namespace png {

namespace {

constexpr files::SharedLibraryName LIBPNG = {"libpng16.so.16", "libpng16-16"};

files::Result<const PngLibrary*, std::string> load_libpng() {
    static PngLibrary libpng;
    const auto library = files::load_shared_library(LIBPNG);
    if (!library) {
        return files::fail(library.error());
    }
    std::string error;
#define PNG_LIBRARY_FIND(name)                                                                     \
    files::find_function(library.value(), LIBPNG, "png_" #name, libpng.name, error);
    PNG_LIBRARY_FUNCTIONS(PNG_LIBRARY_FIND)
#undef PNG_LIBRARY_FIND
    if (!error.empty()) {
        files::unload_unused_library(library.value());
        return files::fail(error);
    }
    return &libpng;
}

} // namespace

const files::Result<const PngLibrary*, std::string>& png_library() {
    static const auto loaded = load_libpng();
    return loaded;
}

} // namespace png
