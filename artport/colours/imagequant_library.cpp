// Finding libimagequant at run time, once per process.
#include "artport/colours/imagequant_library.h"

#include "files/shared_library.h"

namespace artport {

namespace {

constexpr files::SharedLibraryName LIBIMAGEQUANT = {"libimagequant.so.0", "libimagequant0"};

} // namespace

const common::Result<ImagequantLibrary, std::string>& imagequant_library() {
    // Loaded on the first call only; a failed load is not tried again.
    static const auto loaded = files::load_functions<ImagequantLibrary>(
        LIBIMAGEQUANT, [](auto& find, ImagequantLibrary& liq) {
#define IMAGEQUANT_LIBRARY_FIND(name) find("liq_" #name, liq.name);
            IMAGEQUANT_LIBRARY_FUNCTIONS(IMAGEQUANT_LIBRARY_FIND)
#undef IMAGEQUANT_LIBRARY_FIND
        });
    return loaded;
}

} // namespace artport
