// Finding libimagequant at run time, once per process.
#include "artport/imagequant_library.h"

#include "files/shared_library.h"

namespace artport {

namespace {

constexpr files::SharedLibraryName LIBIMAGEQUANT = {"libimagequant.so.0", "libimagequant0"};

files::Result<const ImagequantLibrary*, std::string> load_libimagequant() {
    static ImagequantLibrary liq;
    const auto library = files::load_shared_library(LIBIMAGEQUANT);
    if (!library) {
        return files::fail(library.error());
    }
    std::string error;
#define IMAGEQUANT_LIBRARY_FIND(name)                                                              \
    files::find_function(library.value(), LIBIMAGEQUANT, "liq_" #name, liq.name, error);
    IMAGEQUANT_LIBRARY_FUNCTIONS(IMAGEQUANT_LIBRARY_FIND)
#undef IMAGEQUANT_LIBRARY_FIND
    if (!error.empty()) {
        files::unload_unused_library(library.value());
        return files::fail(error);
    }
    return &liq;
}

} // namespace

const files::Result<const ImagequantLibrary*, std::string>& imagequant_library() {
    static const auto loaded = load_libimagequant();
    return loaded;
}

} // namespace artport
