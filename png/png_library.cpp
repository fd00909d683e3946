// Finding libpng at run time, once per process.
#include "png/png_library.h"

#include "files/shared_library.h"

namespace png {

namespace {

constexpr files::SharedLibraryName LIBPNG = {"libpng16.so.16", "libpng16-16"};

files::Result<const PngLibrary*, std::string> load_libpng() {
    static PngLibrary libpng;
    const auto loaded = files::load_functions<PngLibrary>(LIBPNG, [](auto& find, PngLibrary& png) {
#define PNG_LIBRARY_FIND(name) find("png_" #name, png.name);
        PNG_LIBRARY_FUNCTIONS(PNG_LIBRARY_FIND)
#undef PNG_LIBRARY_FIND
    });
    if (!loaded) {
        return files::fail(loaded.error());
    }
    libpng = loaded.value();
    return &libpng;
}

} // namespace

const files::Result<const PngLibrary*, std::string>& png_library() {
    static const auto loaded = load_libpng();
    return loaded;
}

} // namespace png
