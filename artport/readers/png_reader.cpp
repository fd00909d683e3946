// Decodes a PNG held in memory with libpng, loaded at the first PNG read. libpng reports errors
// by longjmp, so each function that calls it holds only plain locals; the buffers are made
// between the calls, once the header has said how large the picture is.
#include "artport/readers/png_reader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "png/png_library.h"

namespace artport {

namespace {

// The largest ancillary chunk read (a text or a colour profile): more is damage, not art.
constexpr png_alloc_size_t CHUNK_LIMIT = 1 << 22;
constexpr std::size_t SIGNATURE_BYTES = 8;

struct MemorySource {
    const uint8_t* data;
    std::size_t size;
    std::size_t at;
};

struct PngErrorText {
    char text[200];
};

// libpng's functions, loaded before any of its structures is made.
const png::PngLibrary& libpng() {
    return png::png_library().value();
}

void on_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngErrorText*>(libpng().get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    libpng().longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void read_bytes(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<MemorySource*>(libpng().get_io_ptr(png));
    if (length > source->size - source->at) {
        libpng().error(png, "the file ends before the picture does");
    }
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

// Owns libpng's read structures, so every way out frees them.
class PngReadStruct {
public:
    explicit PngReadStruct(PngErrorText& error) {
        png_ = libpng().create_read_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
        if (png_ != nullptr) {
            info_ = libpng().create_info_struct(png_);
        }
    }
    ~PngReadStruct() { libpng().destroy_read_struct(&png_, &info_, nullptr); }
    PngReadStruct(const PngReadStruct&) = delete;
    PngReadStruct& operator=(const PngReadStruct&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bit_depth = 0;
    int colour_type = 0;
};

bool read_header(png_structp png, png_infop info, MemorySource* source, Header& header) {
    if (setjmp(png::jump_buffer(libpng(), png))) {
        return false;
    }
    libpng().set_read_fn(png, source, read_bytes);
    libpng().set_chunk_malloc_max(png, CHUNK_LIMIT);
    libpng().read_info(png, info);
    int interlace = 0, compression = 0, filter = 0;
    libpng().get_IHDR(png, info, &header.width, &header.height, &header.bit_depth,
                      &header.colour_type, &interlace, &compression, &filter);
    return true;
}

// Asks for one byte a pixel (a colour number) from a palette PNG, and 8-bit RGBA from every
// other kind; returns the bytes of one row as libpng will deliver them, 0 on an error.
std::size_t prepare_rows(png_structp png, png_infop info, const Header& header) {
    if (setjmp(png::jump_buffer(libpng(), png))) {
        return 0;
    }
    if (header.colour_type == PNG_COLOR_TYPE_PALETTE) {
        libpng().set_packing(png);
    } else {
        libpng().set_expand(png); // low-bit grey to 8 bits, a transparent colour to alpha
        libpng().set_scale_16(png);
        libpng().set_gray_to_rgb(png);
        libpng().set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    libpng().set_interlace_handling(png);
    libpng().read_update_info(png, info);
    return libpng().get_rowbytes(png, info);
}

bool read_rows(png_structp png, png_bytepp rows) {
    if (setjmp(png::jump_buffer(libpng(), png))) {
        return false;
    }
    libpng().read_image(png, rows);
    return true;
}

bool read_palette(png_structp png, png_infop info, RgbaPicture& picture) {
    png_colorp colours = nullptr;
    int count = 0;
    if (libpng().get_PLTE(png, info, &colours, &count) == 0 || count < 1) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        picture.palette.push_back(Rgb{colours[i].red, colours[i].green, colours[i].blue});
    }
    std::vector<uint8_t>& alpha = picture.palette_alpha;
    alpha.assign(picture.palette.size(), 0xFF);
    png_bytep trans = nullptr;
    int trans_count = 0;
    if (libpng().get_tRNS(png, info, &trans, &trans_count, nullptr) != 0 && trans != nullptr) {
        for (int i = 0; i < trans_count && i < count; ++i) {
            alpha[static_cast<std::size_t>(i)] = trans[i];
        }
    }
    return true;
}

// False when a colour number is outside the palette.
bool numbers_in_palette(const RgbaPicture& picture) {
    for (const uint8_t index : picture.indices) {
        if (index >= picture.palette.size()) {
            return false;
        }
    }
    return true;
}

common::Failure<PngFault> damaged(const std::string& reason) {
    return common::fail(PngFault{PngFault::Kind::damaged, reason});
}

// Decodes the rows and, for a palette PNG, colours them in; done, or why not.
common::Result<void, std::string> decode(const PngReadStruct& handle, const Header& header,
                                         const PngErrorText& error, RgbaPicture& picture) {
    const std::size_t pixel_bytes = picture.indexed ? 1 : 4;
    const std::size_t row_bytes = prepare_rows(handle.png(), handle.info(), header);
    if (row_bytes != header.width * pixel_bytes) {
        return common::fail(row_bytes == 0 ? std::string(error.text)
                                           : "rows of an unexpected size");
    }
    std::vector<uint8_t>& pixels = picture.indexed ? picture.indices : picture.rgba;
    pixels.resize(picture.pixel_count() * pixel_bytes);
    std::vector<png_bytep> rows(header.height);
    for (png_uint_32 y = 0; y < header.height; ++y) {
        rows[y] = pixels.data() + y * row_bytes;
    }
    if (!read_rows(handle.png(), rows.data())) {
        return common::fail(std::string(error.text));
    }
    if (picture.indexed && !read_palette(handle.png(), handle.info(), picture)) {
        return common::fail(std::string("a palette PNG without its palette"));
    }
    if (picture.indexed && !numbers_in_palette(picture)) {
        return common::fail("a colour number outside the PNG's palette of " +
                            std::to_string(picture.palette.size()) + " colours");
    }
    return {};
}

} // namespace

common::Result<RgbaPicture, PngFault> read_png(std::span<const uint8_t> bytes, int max_width,
                                               int max_height) {
    const auto& library = png::png_library();
    if (!library) {
        return damaged(library.error());
    }
    if (bytes.size() < SIGNATURE_BYTES || libpng().sig_cmp(bytes.data(), 0, SIGNATURE_BYTES) != 0) {
        return damaged("not a PNG (it does not begin with the PNG signature)");
    }
    PngErrorText error{};
    const PngReadStruct handle(error);
    if (handle.info() == nullptr) {
        return damaged("out of memory");
    }
    MemorySource source{bytes.data(), bytes.size(), 0};
    Header header;
    if (!read_header(handle.png(), handle.info(), &source, header)) {
        return damaged(error.text);
    }
    if (header.width > static_cast<png_uint_32>(max_width) ||
        header.height > static_cast<png_uint_32>(max_height)) {
        return common::fail(PngFault{PngFault::Kind::too_large, "", header.width, header.height});
    }
    RgbaPicture picture;
    picture.width = static_cast<int>(header.width);
    picture.height = static_cast<int>(header.height);
    picture.indexed = header.colour_type == PNG_COLOR_TYPE_PALETTE;
    if (const auto decoded = decode(handle, header, error, picture); !decoded) {
        return damaged(decoded.error());
    }
    return picture;
}

} // namespace artport
