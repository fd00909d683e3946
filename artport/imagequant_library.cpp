// Finding libimagequant at run time, once per process.
#include "artport/imagequant_library.h"

#include "files/shared_library.h"

namespace artport {

namespace {

// Looks up the functions of libimagequant in the shared library and hands out one table of them,
// or the text of why loading failed.
constexpr files::SharedLibraryName LIBIMAGEQUANT = {"libimagequant.so.0", "libimagequant0"};

files::Result<const ImagequantLibrary*, std::string> load_libimagequant() {
    // Static, so that the pointer returned stays valid after the call.
    static ImagequantLibrary liq;
    const auto loaded = files::load_functions<ImagequantLibrary>(
        LIBIMAGEQUANT, [](auto& find, ImagequantLibrary& table) {
#define IMAGEQUANT_LIBRARY_FIND(name) find("liq_" #name, table.name);
            IMAGEQUANT_LIBRARY_FUNCTIONS(IMAGEQUANT_LIBRARY_FIND)
#undef IMAGEQUANT_LIBRARY_FIND
        });
    if (!loaded) {
        return files::fail(loaded.error());
    }
    liq = loaded.value();
    return &liq;
}

} // namespace

// The static runs the load on the first call and keeps a failure too: later calls get the same
// error without another try.
const files::Result<const ImagequantLibrary*, std::string>& imagequant_library() {
    static const auto loaded = load_libimagequant();
    return loaded;
}

} // namespace artport
