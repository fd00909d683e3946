// Finding FreeType at run time, once per process.
#include "pc/freetype_library.h"

#include <cstdio>
#include <string>

#include "files/shared_library.h"

namespace pc {

namespace {

constexpr files::SharedLibraryName FREETYPE = {"libfreetype.so.6", "libfreetype6"};

// Says once, on the standard error, why no character can be drawn: the display goes on with
// blank glyphs rather than end the program the user is working in.
const FreeTypeLibrary* not_loaded(const std::string& error) {
    std::fprintf(stderr, "%s: the characters are left blank\n", error.c_str());
    return nullptr;
}

// The table once every function is found; null otherwise. The table is plain data, never
// destroyed, since fonts kept to the process's end close their faces through it.
const FreeTypeLibrary* load_freetype() {
    static FreeTypeLibrary freetype;
    const auto loaded =
        files::load_functions<FreeTypeLibrary>(FREETYPE, [](auto& find, FreeTypeLibrary& ft) {
#define PC_FREETYPE_FIND(name) find("FT_" #name, ft.name);
            PC_FREETYPE_FUNCTIONS(PC_FREETYPE_FIND)
#undef PC_FREETYPE_FIND
        });
    if (!loaded) {
        return not_loaded(loaded.error());
    }
    freetype = loaded.value();
    return &freetype;
}

} // namespace

const FreeTypeLibrary* freetype_library() {
    // Loaded on the first call only; a failed load is not tried again.
    static const FreeTypeLibrary* const loaded = load_freetype();
    return loaded;
}

} // namespace pc
