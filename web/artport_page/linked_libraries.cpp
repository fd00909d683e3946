// The page's libraries are linked into its artport module rather than loaded: the "loading" of
// libpng or libimagequant finds its functions in a table of the linked ones, by the same names
// the native loader asks the dynamic loader for, so that png/png_library.cpp and
// artport/colours/imagequant_library.cpp stay as they are.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "artport/colours/imagequant_library.h"
#include "files/shared_library.h"
#include "png/png_library.h"

namespace files {

namespace {

struct LinkedFunction {
    const char* name;
    void* address;
};

// Every function the two tables ask for, from the same lists.
const LinkedFunction LINKED_FUNCTIONS[] = {
#define LINKED_PNG(name) {"png_" #name, reinterpret_cast<void*>(&::png_##name)},
    PNG_LIBRARY_FUNCTIONS(LINKED_PNG)
#undef LINKED_PNG
#define LINKED_LIQ(name) {"liq_" #name, reinterpret_cast<void*>(&::liq_##name)},
        IMAGEQUANT_LIBRARY_FUNCTIONS(LINKED_LIQ)
#undef LINKED_LIQ
};

} // namespace

common::Result<void*, std::string> load_shared_library(const SharedLibraryName& name) {
    // Any non-null handle: the functions are looked up by name alone.
    return const_cast<void*>(static_cast<const void*>(name.file));
}

void* find_symbol(void* /*library*/, const SharedLibraryName& name, const char* symbol,
                  std::string& error) {
    const auto found =
        std::find_if(std::begin(LINKED_FUNCTIONS), std::end(LINKED_FUNCTIONS),
                     [&](const LinkedFunction& f) { return std::strcmp(f.name, symbol) == 0; });
    if (found != std::end(LINKED_FUNCTIONS)) {
        return found->address;
    }
    if (error.empty()) {
        error = std::string("the page's ") + name.file + " has no " + symbol;
    }
    return nullptr;
}

void unload_unused_library(void* /*library*/) {}

} // namespace files
