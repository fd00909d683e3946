// Encodes an indexed picture as a palette PNG with libpng, into memory. libpng reports its
// errors by longjmp, so the function that calls it holds nothing that needs destroying.
#include "artport/png_writer.h"

#include <csetjmp>
#include <cstdio>

#include <png.h>

namespace artport {

namespace {

// Checks an indexed picture, packs its pixels into PNG rows and has libpng write them into a byte
// vector. The check comes first because packing and the palette chunk rely on colour numbers that
// lie inside a palette of 1 to 256 colours. Whatever owns memory is created in encode_png, and
// encode only borrows it, so a jump out of libpng skips no destructor. An error's message travels
// through a buffer that libpng's error pointer refers to, and comes back as the failed result.
struct PngErrorText {
    char text[200];
};

// libpng requires that its error handler does not return, hence the jump back to the setjmp in
// encode. The message is copied first, cut to 199 characters if longer.
void on_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

// Given to libpng because with no handler it prints warnings to stderr.
void on_warning(png_structp, png_const_charp) {}

// libpng calls this for each piece of output; the pointer is the vector that encode passed to
// png_set_write_fn.
void append_bytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Has to be supplied though it does nothing: libpng's default flush takes the output pointer for a
// FILE*, and here it is a vector.
void no_flush(png_structp) {}

// Owns both libpng structures and frees them together. Copying is deleted because two owners would
// free them twice. The error buffer must outlive the object, since libpng keeps its address.
class PngWriteStruct {
public:
    explicit PngWriteStruct(PngErrorText& error) {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
        // If either creation fails, info() stays null, so the caller needs only that one check.
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
    }
    ~PngWriteStruct() { png_destroy_write_struct(&png_, &info_); }
    PngWriteStruct(const PngWriteStruct&) = delete;
    PngWriteStruct& operator=(const PngWriteStruct&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

int bit_depth_for(std::size_t colours) {
    // The 2 bits PNG also allows are not used: 3 or 4 colours get 4 bits a pixel.
    return colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
}

// The pixels packed as PNG rows: the leftmost pixel in the highest bits of each byte.
struct PackedRows {
    std::vector<png_byte> bytes;
    // Each points into `bytes`, so `bytes` must not be resized once they are set. Moving the
    // struct keeps them valid, while a copy's rows would still point into the original.
    std::vector<png_bytep> rows;
    std::vector<png_color> palette;
};

PackedRows pack(const IndexedPicture& picture, int depth) {
    const std::size_t width = static_cast<std::size_t>(picture.width);
    // Rounded up to whole bytes, as each PNG row starts on a new one: 5 pixels of 4 bits are 20
    // bits, so 3 bytes.
    const std::size_t row_bytes = (width * static_cast<std::size_t>(depth) + 7) / 8;
    PackedRows packed;
    packed.bytes.assign(row_bytes * static_cast<std::size_t>(picture.height), 0);
    const auto per_byte = static_cast<std::size_t>(8 / depth);
    for (int y = 0; y < picture.height; ++y) {
        png_bytep row = packed.bytes.data() + static_cast<std::size_t>(y) * row_bytes;
        const uint8_t* pixels = picture.pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const auto shift =
                static_cast<unsigned>(8 - depth * static_cast<int>(x % per_byte + 1));
            // At depth 4 the shift is 4 for an even x and 0 for an odd one; at depth 1 it runs
            // from 7 down to 0. The OR needs the bytes zeroed beforehand and colour numbers that
            // fit the depth, or neighbouring pixels would mix.
            row[x / per_byte] = static_cast<png_byte>(row[x / per_byte] | pixels[x] << shift);
        }
        packed.rows.push_back(row);
    }
    for (const Rgb& c : picture.palette) {
        packed.palette.push_back(png_color{c.r, c.g, c.b});
    }
    return packed;
}

bool encode(const PngWriteStruct& handle, const IndexedPicture& picture, int depth,
            PackedRows& packed, std::vector<uint8_t>* out) {
    png_structp png = handle.png();
    png_infop info = handle.info();
    // Returns a second time, with a nonzero value, when on_error jumps. It must come before the
    // calls that can fail, and no local with a destructor may be added to this function.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, out, append_bytes, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), depth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, packed.palette.data(), static_cast<int>(packed.palette.size()));
    // With the unit unknown, the two numbers give only the pixel's shape, not a size in print.
    png_set_pHYs(png, info, static_cast<png_uint_32>(picture.aspect_x),
                 static_cast<png_uint_32>(picture.aspect_y), PNG_RESOLUTION_UNKNOWN);
    // Writes what was set above, so the header, palette and aspect have to be set before it and
    // the pixels written after.
    png_write_info(png, info);
    png_write_image(png, packed.rows.data());
    png_write_end(png, nullptr);
    return true;
}

// Gives an empty text when the picture can be encoded. The palette's size is checked before the
// pixels, each of which is then compared with it.
std::string picture_fault(const IndexedPicture& picture) {
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        return "a picture of no pixels";
    }
    if (picture.palette.empty() || picture.palette.size() > 256) {
        return "a palette of " + std::to_string(picture.palette.size()) + " colours";
    }
    if (picture.aspect_x < 1 || picture.aspect_y < 1) {
        return "a pixel aspect that is not positive";
    }
    for (const uint8_t index : picture.pixels) {
        if (index >= picture.palette.size()) {
            return "colour " + std::to_string(index) + " outside the palette";
        }
    }
    return {};
}

} // namespace

files::Result<std::vector<uint8_t>, std::string> encode_png(const IndexedPicture& picture) {
    const std::string fault = picture_fault(picture);
    if (!fault.empty()) {
        return files::fail(fault);
    }
    const int depth = bit_depth_for(picture.palette.size());
    PackedRows packed = pack(picture, depth);
    PngErrorText error{};
    const PngWriteStruct handle(error);
    if (handle.info() == nullptr) {
        return files::fail(std::string("out of memory"));
    }
    std::vector<uint8_t> out;
    if (!encode(handle, picture, depth, packed, &out)) {
        return files::fail(std::string(error.text));
    }
    return out;
}

} // namespace artport
