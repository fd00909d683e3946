// The libpng calls behind both encoders. libpng reports its errors by longjmp, so the
// functions that call it hold nothing that needs destroying.
#include "png/png_encoder.h"

#include <csetjmp>
#include <cstdio>

#include "png/png_library.h"

namespace png {

namespace {

// Where libpng's error handler leaves its message before jumping back.
struct ErrorText {
    // Holds at most 199 characters and the terminating zero; on_error cuts a longer message to
    // fit.
    char text[200];
};

// libpng's functions, loaded before any of its structures is made.
const PngLibrary& libpng() {
    // encode_rows checks that the load succeeded before it makes a WriteStruct, so value() is
    // reached only with a loaded library.
    return png_library().value();
}

// libpng requires that its error handler does not return. The jump lands at the setjmp in encode,
// which then sees 1 and returns false. The text is copied first, since the message may lie in a
// stack frame that the jump abandons.
void on_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(libpng().get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    libpng().longjmp(png, 1);
}

// An empty handler keeps libpng from printing warnings to stderr, as it does by default.
void on_warning(png_structp, png_const_charp) {}

// libpng hands over the file in pieces, in order; the io pointer is the vector that encode gave to
// set_write_fn.
void append_bytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(libpng().get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Given a null flush function, libpng would fall back on its own, which treats the io pointer as a
// FILE*; here it is a vector.
void no_flush(png_structp) {}

// Owns libpng's write structures, so every way out frees them.
class WriteStruct {
public:
    // libpng keeps the address of error, so that object must outlive this one. If the first
    // structure cannot be made, info_ stays null too, so a caller need test only info().
    explicit WriteStruct(ErrorText& error) {
        png_ = libpng().create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
        if (png_ != nullptr) {
            info_ = libpng().create_info_struct(png_);
        }
    }
    ~WriteStruct() { libpng().destroy_write_struct(&png_, &info_); }
    WriteStruct(const WriteStruct&) = delete;
    WriteStruct& operator=(const WriteStruct&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// The pixels packed as PNG rows: the leftmost pixel in the highest bits of each byte.
struct PackedRows {
    // rows points into this buffer, so bytes must not grow or be reallocated once the rows are
    // set.
    std::vector<png_byte> bytes;
    std::vector<png_bytep> rows;
};

PackedRows pack(const IndexedImage& image, int depth) {
    const std::size_t width = static_cast<std::size_t>(image.width);
    const std::size_t bits = static_cast<std::size_t>(depth);
    // Rounded up to whole bytes: 5 pixels of 4 bits are 20 bits, which take (20 + 7) / 8 = 3
    // bytes.
    const std::size_t row_bytes = (width * bits + 7) / 8;
    PackedRows packed;
    // The zeros matter: pixels are ORed in, and the unused bits at the end of a row stay 0.
    packed.bytes.assign(row_bytes * static_cast<std::size_t>(image.height), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        png_bytep row = packed.bytes.data() + y * row_bytes;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t bit = x * bits;
            // At depth 1, pixel 10 lies in byte 1 with shift 8 - 1 - 2 = 5. Depths of 1, 4 and 8
            // divide a byte evenly, so no pixel straddles two bytes.
            const auto shift = static_cast<unsigned>(8 - bits - bit % 8);
            row[bit / 8] =
                static_cast<png_byte>(row[bit / 8] | image.pixels[y * width + x] << shift);
        }
        packed.rows.push_back(row);
    }
    return packed;
}

// Whether the picture's fields fit together, or why not.
common::Result<void, std::string> indexed_fits(const IndexedImage& image) {
    // The signs are tested first, so that no negative size is converted to an unsigned one in the
    // product.
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return common::fail("the picture is not " + std::to_string(image.width) + " x " +
                            std::to_string(image.height) + " pixels");
    }
    if (image.palette.empty() || image.palette.size() > 256) {
        return common::fail("a palette of " + std::to_string(image.palette.size()) +
                            " colours is not 1 to 256");
    }
    if (image.aspect_x < 1 || image.aspect_y < 1) {
        return common::fail(std::string("the pixel aspect is not positive"));
    }
    if (image.alpha.size() > image.palette.size()) {
        return common::fail("the opacity of " + std::to_string(image.alpha.size()) +
                            " colours, but a palette of " + std::to_string(image.palette.size()));
    }
    // pack does not mask its values: an index of 2 at depth 1 would spill into the neighbouring
    // pixel's bit.
    for (const uint8_t index : image.pixels) {
        if (index >= image.palette.size()) {
            return common::fail("colour " + std::to_string(index) + " is outside the palette of " +
                                std::to_string(image.palette.size()));
        }
    }
    return {};
}

// Runs `describe` (the header chunks) and writes `rows` into `out`; false on a libpng error.
template <typename Describe>
bool encode(const WriteStruct& handle, std::vector<png_bytep>& rows, std::vector<uint8_t>* out,
            Describe describe) {
    png_structp png = handle.png();
    png_infop info = handle.info();
    // The jump target must be set before the first call that can fail, and in a function still
    // running when the jump comes; errors raised inside describe land here too.
    if (setjmp(jump_buffer(libpng(), png))) {
        return false;
    }
    libpng().set_write_fn(png, out, append_bytes, no_flush);
    // write_info writes the header chunks from what describe stored in info, so describe has to
    // run first.
    describe(png, info);
    libpng().write_info(png, info);
    libpng().write_image(png, rows.data());
    libpng().write_end(png, nullptr);
    return true;
}

template <typename Describe>
common::Result<std::vector<uint8_t>, std::string> encode_rows(std::vector<png_bytep>& rows,
                                                              Describe describe) {
    if (const auto& loaded = png_library(); !loaded) {
        return common::fail(loaded.error());
    }
    // Declared before handle and so destroyed after it, because libpng holds its address.
    ErrorText error{};
    const WriteStruct handle(error);
    if (handle.info() == nullptr) {
        return common::fail(std::string("out of memory"));
    }
    std::vector<uint8_t> out;
    // On failure out may already hold part of a file; it is dropped and the message returned
    // instead.
    if (!encode(handle, rows, &out, describe)) {
        return common::fail(std::string(error.text));
    }
    return out;
}

} // namespace

int bit_depth_for(std::size_t colours) {
    // Two bits are never chosen: 3 colours already take 4.
    return colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
}

common::Result<std::vector<uint8_t>, std::string> encode_indexed(const IndexedImage& image) {
    // pack and the depth rely on these checks, so they come first.
    if (const auto fits = indexed_fits(image); !fits) {
        return common::fail(fits.error());
    }
    const int depth = bit_depth_for(image.palette.size());
    PackedRows packed = pack(image, depth);
    // The lambda below captures palette and alpha by reference; both live until encode_rows has
    // returned.
    std::vector<png_color> palette;
    for (const Colour& c : image.palette) {
        palette.push_back(png_color{c.r, c.g, c.b});
    }
    std::vector<png_byte> alpha(image.alpha.begin(), image.alpha.end());
    return encode_rows(packed.rows, [&](png_structp png, png_infop info) {
        // The header goes first, since libpng checks the palette against the colour type and bit
        // depth set here.
        libpng().set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                          static_cast<png_uint_32>(image.height), depth, PNG_COLOR_TYPE_PALETTE,
                          PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                          PNG_FILTER_TYPE_DEFAULT);
        libpng().set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        // With the unit unknown, the two numbers give only the pixel's shape: 1 and 1 mean square
        // pixels.
        libpng().set_pHYs(png, info, static_cast<png_uint_32>(image.aspect_x),
                          static_cast<png_uint_32>(image.aspect_y), PNG_RESOLUTION_UNKNOWN);
        if (!alpha.empty()) {
            // The last argument is a single transparent colour for pictures without a palette,
            // hence null.
            libpng().set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
        }
    });
}

common::Result<std::vector<uint8_t>, std::string> encode_rgb(const RgbImage& image) {
    if (image.width < 1 || image.height < 1 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
        return common::fail("the picture is not " + std::to_string(image.width) + " x " +
                            std::to_string(image.height) + " RGB pixels");
    }
    // The rows point straight into the caller's pixels, with no copy: at width 10, row 2 starts at
    // byte 2 * 10 * 3 = 60.
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height; ++y) {
        // libpng only reads the rows it is given.
        rows.push_back(const_cast<png_bytep>(image.rgb.data()) +
                       static_cast<std::size_t>(y) * image.width * 3);
    }
    return encode_rows(rows, [&](png_structp png, png_infop info) {
        // The depth of 8 is per sample, so a pixel takes 24 bits and rows need no packing.
        libpng().set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                          static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB,
                          PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                          PNG_FILTER_TYPE_DEFAULT);
    });
}

} // namespace png
