// libpng, loaded when the first PNG is written or read: a run that takes no screenshot never
// maps it (nor zlib behind it). libpng's header gives the types; the functions come from a
// table filled from the loaded library.
#pragma once

#include <png.h>

#include <csetjmp>
#include <string>

#include "common/result.h"

namespace png {

// Every libpng function the encoder and artport's reader use, by name without the png_ prefix.
#define PNG_LIBRARY_FUNCTIONS(X)                                                                   \
    X(create_write_struct)                                                                         \
    X(destroy_write_struct)                                                                        \
    X(create_read_struct)                                                                          \
    X(destroy_read_struct)                                                                         \
    X(create_info_struct)                                                                          \
    X(set_longjmp_fn)                                                                              \
    X(longjmp)                                                                                     \
    X(error)                                                                                       \
    X(get_error_ptr)                                                                               \
    X(get_io_ptr)                                                                                  \
    X(set_write_fn)                                                                                \
    X(set_read_fn)                                                                                 \
    X(set_IHDR)                                                                                    \
    X(set_PLTE)                                                                                    \
    X(set_pHYs)                                                                                    \
    X(set_tRNS)                                                                                    \
    X(write_info)                                                                                  \
    X(write_image)                                                                                 \
    X(write_end)                                                                                   \
    X(sig_cmp)                                                                                     \
    X(read_info)                                                                                   \
    X(read_update_info)                                                                            \
    X(read_image)                                                                                  \
    X(get_IHDR)                                                                                    \
    X(get_PLTE)                                                                                    \
    X(get_tRNS)                                                                                    \
    X(get_rowbytes)                                                                                \
    X(set_chunk_malloc_max)                                                                        \
    X(set_expand)                                                                                  \
    X(set_filler)                                                                                  \
    X(set_gray_to_rgb)                                                                             \
    X(set_interlace_handling)                                                                      \
    X(set_packing)                                                                                 \
    X(set_scale_16)

struct PngLibrary {
#define PNG_LIBRARY_POINTER(name) decltype(&::png_##name) name = nullptr;
    PNG_LIBRARY_FUNCTIONS(PNG_LIBRARY_POINTER)
#undef PNG_LIBRARY_POINTER
};

// libpng's functions, the library loaded on the first call (later calls give the same table
// or the same error). The error text names the library and the package that installs it.
const common::Result<PngLibrary, std::string>& png_library();

// Where libpng jumps back to on an error, as png_jmpbuf gives it: the caller calls setjmp on it
// in its own frame.
inline std::jmp_buf& jump_buffer(const PngLibrary& libpng, png_structp png) {
    return *libpng.set_longjmp_fn(png, longjmp, sizeof(std::jmp_buf));
}

} // namespace png
