// FreeType, loaded when the first glyph is drawn: a run that shows no character (every
// headless job without a text dump) never maps or starts it. FreeType's headers give the
// types; the functions come from a table filled from the loaded library.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace pc {

// Every FreeType function the fonts use, by name without the FT_ prefix.
#define PC_FREETYPE_FUNCTIONS(X)                                                                   \
    X(Init_FreeType)                                                                               \
    X(Done_FreeType)                                                                               \
    X(New_Face)                                                                                    \
    X(Done_Face)                                                                                   \
    X(Set_Pixel_Sizes)                                                                             \
    X(Get_Char_Index)                                                                              \
    X(Load_Glyph)                                                                                  \
    X(Render_Glyph)

struct FreeTypeLibrary {
#define PC_FREETYPE_POINTER(name) decltype(&::FT_##name) name = nullptr;
    PC_FREETYPE_FUNCTIONS(PC_FREETYPE_POINTER)
#undef PC_FREETYPE_POINTER
};

// FreeType's functions, the library loaded on the first call; null when it cannot be loaded
// or lacks one of them, which is said once on the standard error (the glyphs then stay blank,
// as for a font FreeType cannot read).
const FreeTypeLibrary* freetype_library();

} // namespace pc
