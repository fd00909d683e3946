// Finding libpng at run time, once per process.
#include "png/png_library.h"

#include "files/shared_library.h"

namespace png {

namespace {

constexpr files::SharedLibraryName LIBPNG = {"libpng16.so.16", "libpng16-16"};

} // namespace

const common::Result<PngLibrary, std::string>& png_library() {
    // Loaded on the first call only; a failed load is not tried again.
    static const auto loaded =
        files::load_functions<PngLibrary>(LIBPNG, [](auto& find, PngLibrary& png) {
#define PNG_LIBRARY_FIND(name) find("png_" #name, png.name);
            PNG_LIBRARY_FUNCTIONS(PNG_LIBRARY_FIND)
#undef PNG_LIBRARY_FIND
        });
    return loaded;
}

} // namespace png
