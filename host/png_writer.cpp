// Writes the display's indexed picture as a palette PNG with libpng. libpng reports its
// errors by longjmp, so the part that calls it holds nothing that needs destroying.
#include "host/png_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

namespace host {

namespace {

// The frame packed as PNG rows: leftmost pixel in the highest bits of each byte.
struct PackedImage {
    std::vector<png_byte> bytes;
    std::vector<png_bytep> rows;
    std::vector<png_color> palette;
};

// Where libpng's error handler leaves its message before jumping back.
struct PngErrorText {
    char text[200];
};

// Owns libpng's write structures, so every way out of write_png frees them.
class PngWriteStruct {
public:
    PngWriteStruct(PngErrorText& error);
    ~PngWriteStruct() { png_destroy_write_struct(&png_, &info_); }
    PngWriteStruct(const PngWriteStruct&) = delete;
    PngWriteStruct& operator=(const PngWriteStruct&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

// Warnings do not stop the picture.
void on_png_warning(png_structp, png_const_charp) {}

// Writes through the C stream so that a failed write reports the system's reason.
void write_bytes(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, file) != length) {
        png_error(png, std::strerror(errno));
    }
}

void flush_bytes(png_structp png) {
    std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png)));
}

PngWriteStruct::PngWriteStruct(PngErrorText& error) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
    if (png_ != nullptr) {
        info_ = png_create_info_struct(png_);
    }
}

// The fewest bits per pixel of a palette PNG that number `colours` (1 to 256): the display's
// palettes of 2, 16 and 256 colours take 1, 4 and 8 bits.
int bit_depth(int colours) {
    return colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
}

// Why `frame` cannot be written, or an empty text when its fields fit together.
std::string frame_fault(const pc::Frame& frame) {
    if (frame.palette_size < 1 || frame.palette_size > static_cast<int>(frame.palette.size())) {
        return "a palette of " + std::to_string(frame.palette_size) + " colours is not 1 to " +
               std::to_string(frame.palette.size());
    }
    if (frame.width < 1 || frame.height < 1 ||
        frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height) {
        return "the picture is not " + std::to_string(frame.width) + " x " +
               std::to_string(frame.height) + " pixels";
    }
    if (frame.aspect_x < 1 || frame.aspect_y < 1) {
        return "the pixel aspect is not positive";
    }
    for (const uint8_t index : frame.pixels) {
        if (index >= frame.palette_size) {
            return "colour " + std::to_string(index) + " is outside the palette of " +
                   std::to_string(frame.palette_size);
        }
    }
    return {};
}

PackedImage pack(const pc::Frame& frame) {
    const size_t width = static_cast<size_t>(frame.width);
    const size_t height = static_cast<size_t>(frame.height);
    const size_t depth = static_cast<size_t>(bit_depth(frame.palette_size));
    const size_t row_bytes = (width * depth + 7) / 8;
    PackedImage image;
    image.bytes.assign(row_bytes * height, 0);
    for (size_t y = 0; y < height; ++y) {
        png_bytep row = image.bytes.data() + y * row_bytes;
        for (size_t x = 0; x < width; ++x) {
            const size_t bit = x * depth;
            const unsigned shift = static_cast<unsigned>(8 - depth - bit % 8);
            row[bit / 8] =
                static_cast<png_byte>(row[bit / 8] | frame.pixels[y * width + x] << shift);
        }
        image.rows.push_back(row);
    }
    for (int i = 0; i < frame.palette_size; ++i) {
        const pc::Rgb& c = frame.palette[static_cast<size_t>(i)];
        image.palette.push_back(png_color{c.r, c.g, c.b});
    }
    return image;
}

// The libpng calls. A libpng error jumps back to the setjmp here and returns false; the
// jump passes only libpng's frames and the handlers above, none holding anything to destroy.
bool encode(const PngWriteStruct& handle, std::FILE* file, const pc::Frame& frame,
            PackedImage& image) {
    png_structp png = handle.png();
    png_infop info = handle.info();
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, file, write_bytes, flush_bytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
                 static_cast<png_uint_32>(frame.height), bit_depth(frame.palette_size),
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, image.palette.data(), frame.palette_size);
    png_set_pHYs(png, info, static_cast<png_uint_32>(frame.aspect_x),
                 static_cast<png_uint_32>(frame.aspect_y), PNG_RESOLUTION_UNKNOWN);
    png_write_info(png, info);
    png_write_image(png, image.rows.data());
    png_write_end(png, nullptr);
    return true;
}

pc::Result<void, std::string> failure(const std::string& path, const std::string& reason) {
    return pc::fail("cannot write " + path + ": " + reason);
}

// The libpng calls for an RGB picture; returns false on a libpng error, as encode() does.
bool encode_rgb(const PngWriteStruct& handle, std::FILE* file, const RgbPicture& picture,
                std::vector<png_bytep>& rows) {
    png_structp png = handle.png();
    png_infop info = handle.info();
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, file, write_bytes, flush_bytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

// Opens the file, runs `encode` on it and closes it, reporting the first failure.
template <typename Encode>
pc::Result<void, std::string> write_through(const std::string& path, const PngErrorText& error,
                                            Encode encode) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return failure(path, std::strerror(errno));
    }
    const bool encoded = encode(file);
    const bool closed = std::fclose(file) == 0;
    const int close_errno = errno;
    if (!encoded) {
        return failure(path, error.text);
    }
    if (!closed) {
        return failure(path, std::strerror(close_errno));
    }
    return {};
}

} // namespace

pc::Result<void, std::string> write_png(const std::string& path, const pc::Frame& frame) {
    const std::string fault = frame_fault(frame);
    if (!fault.empty()) {
        return failure(path, fault);
    }
    PackedImage image = pack(frame);
    PngErrorText error{};
    const PngWriteStruct handle(error);
    if (handle.info() == nullptr) {
        return failure(path, "out of memory");
    }
    // Buffered bytes reach the disk only at the close; a full disk shows up there.
    return write_through(path, error,
                         [&](std::FILE* file) { return encode(handle, file, frame, image); });
}

pc::Result<void, std::string> write_rgb_png(const std::string& path, const RgbPicture& picture) {
    if (picture.width < 1 || picture.height < 1 ||
        picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3) {
        return failure(path, "the picture is not " + std::to_string(picture.width) + " x " +
                                 std::to_string(picture.height) + " RGB pixels");
    }
    std::vector<png_bytep> rows;
    auto* bytes = const_cast<png_bytep>(picture.rgb.data()); // libpng only reads the rows
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back(bytes + static_cast<size_t>(y) * picture.width * 3);
    }
    PngErrorText error{};
    const PngWriteStruct handle(error);
    if (handle.info() == nullptr) {
        return failure(path, "out of memory");
    }
    return write_through(path, error,
                         [&](std::FILE* file) { return encode_rgb(handle, file, picture, rows); });
}

} // namespace host
