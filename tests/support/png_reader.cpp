// Reading PNGs with libpng for the tests, unpacking 1-, 2- and 4-bit indices to a byte each.
#include "support/png_reader.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace test {

namespace {

// Decodes a PNG into a ReadPng through libpng's row-by-row calls. read_png owns the file and the
// libpng structures, and read_into makes the calls that parse the picture. An error raised there
// jumps from on_read_error back to read_into's setjmp, so both outcomes return through the same
// clean-up.
void on_read_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
// Takes the place of libpng's default handler, which prints warnings to standard error.
void on_read_warning(png_structp, png_const_charp) {}

// The libpng calls; only plain locals, since a read error jumps back to the setjmp.
bool read_into(png_structp png, png_infop info, std::FILE* file, ReadPng& out) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    int interlace = 0, compression = 0, filter = 0;
    png_uint_32 width = 0, height = 0;
    png_get_IHDR(png, info, &width, &height, &out.bit_depth, &out.colour_type, &interlace,
                 &compression, &filter);
    out.width = width;
    out.height = height;
    png_colorp palette = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &palette, &count) != 0) {
        for (int i = 0; i < count; ++i) {
            out.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
        }
    }
    png_uint_32 phys_x = 0, phys_y = 0;
    out.has_phys = png_get_pHYs(png, info, &phys_x, &phys_y, &out.phys_unit) != 0;
    out.phys_x = phys_x;
    out.phys_y = phys_y;
    // Has to precede png_read_update_info to take effect: a 4-bit row 16 pixels wide then arrives
    // as 16 bytes instead of 8, matching the stride of out.pixels.
    png_set_packing(png);
    png_read_update_info(png, info);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (png_uint_32 y = 0; y < out.height; ++y) {
        png_read_row(png, out.pixels.data() + static_cast<size_t>(y) * out.width, nullptr);
    }
    // Reads on through the chunks after the picture, so an error raised past the last row also
    // makes the result false.
    png_read_end(png, nullptr);
    return true;
}

} // namespace

ReadPng read_png(const std::string& path) {
    ReadPng out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return out;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_read_error, on_read_warning);
    png_infop info = png_create_info_struct(png);
    out.ok = read_into(png, info, file, out);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return out;
}

} // namespace test
