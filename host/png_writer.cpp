// Screenshots: the display's frame, or a picture to look at, encoded by png/ and written to
// the path the key script or the window names.
#include "host/png_writer.h"

#include <vector>

#include "host/dump_file.h"
#include "png/png_encoder.h"

namespace host {

namespace {

// Whether `frame`'s fields fit together, or why not; the encoder checks the rest.
common::Result<void, std::string> frame_fits(const pc::Frame& frame) {
    if (frame.palette_size < 1 || frame.palette_size > static_cast<int>(frame.palette.size())) {
        return common::fail("a palette of " + std::to_string(frame.palette_size) +
                            " colours is not 1 to " + std::to_string(frame.palette.size()));
    }
    return {};
}

common::Result<void, std::string> failure(const std::string& path, const std::string& reason) {
    return common::fail("cannot write " + path + ": " + reason);
}

// Writes the encoded file, or reports why it was not encoded.
common::Result<void, std::string>
write_encoded(const std::string& path,
              const common::Result<std::vector<uint8_t>, std::string>& encoded) {
    if (!encoded) {
        return failure(path, encoded.error());
    }
    const auto& bytes = encoded.value();
    return write_dump_file(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

common::Result<std::vector<uint8_t>, std::string> encode_png(const pc::Frame& frame) {
    if (const auto fits = frame_fits(frame); !fits) {
        return common::fail(fits.error());
    }
    std::vector<png::Colour> palette;
    for (int i = 0; i < frame.palette_size; ++i) {
        const pc::Rgb& c = frame.palette[static_cast<size_t>(i)];
        palette.push_back(png::Colour{c.r, c.g, c.b});
    }
    return png::encode_indexed({.width = frame.width,
                                .height = frame.height,
                                .pixels = frame.pixels,
                                .palette = palette,
                                .aspect_x = frame.aspect_x,
                                .aspect_y = frame.aspect_y});
}

common::Result<std::vector<uint8_t>, std::string> encode_rgb_png(const RgbPicture& picture) {
    return png::encode_rgb({.width = picture.width, .height = picture.height, .rgb = picture.rgb});
}

common::Result<void, std::string> write_png(const std::string& path, const pc::Frame& frame) {
    return write_encoded(path, encode_png(frame));
}

common::Result<void, std::string> write_rgb_png(const std::string& path,
                                                const RgbPicture& picture) {
    return write_encoded(path, encode_rgb_png(picture));
}

} // namespace host
