// libimagequant, loaded when a picture of more than 256 colours is first quantised: every other
// run of artport (the help, info, the PNGs and the 16-colour modes) never maps it. Its header
// gives the types; the functions come from a table filled from the loaded library.
#pragma once

#include <libimagequant.h>

#include <string>

#include "common/result.h"

namespace artport {

// Every libimagequant function the quantiser uses, by name without the liq_ prefix.
#define IMAGEQUANT_LIBRARY_FUNCTIONS(X)                                                            \
    X(attr_create)                                                                                 \
    X(attr_destroy)                                                                                \
    X(set_max_colors)                                                                              \
    X(set_min_posterization)                                                                       \
    X(image_create_rgba)                                                                           \
    X(image_destroy)                                                                               \
    X(image_quantize)                                                                              \
    X(result_destroy)                                                                              \
    X(set_dithering_level)                                                                         \
    X(write_remapped_image)                                                                        \
    X(get_palette)

struct ImagequantLibrary {
#define IMAGEQUANT_LIBRARY_POINTER(name) decltype(&::liq_##name) name = nullptr;
    IMAGEQUANT_LIBRARY_FUNCTIONS(IMAGEQUANT_LIBRARY_POINTER)
#undef IMAGEQUANT_LIBRARY_POINTER
};

// libimagequant's functions, the library loaded on the first call (later calls give the same
// table or the same error). The error text names the library and the package that installs it.
const common::Result<ImagequantLibrary, std::string>& imagequant_library();

} // namespace artport
