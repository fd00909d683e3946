// Screenshots: the display's frame, or a picture to look at, encoded by png/ and written to
// the path the key script or the window names.
#include "host/png_writer.h"

#include <vector>

#include "host/dump_file.h"
#include "png/png_encoder.h"

namespace host {

namespace {

// Why `frame` cannot be written, or an empty text when its fields fit together; the encoder
// checks the rest.
std::string frame_fault(const pc::Frame& frame) {
    if (frame.palette_size < 1 || frame.palette_size > static_cast<int>(frame.palette.size())) {
        return "a palette of " + std::to_string(frame.palette_size) + " colours is not 1 to " +
               std::to_string(frame.palette.size());
    }
    return {};
}

pc::Result<void, std::string> failure(const std::string& path, const std::string& reason) {
    return pc::fail("cannot write " + path + ": " + reason);
}

// Writes the encoded file, or reports why it was not encoded.
pc::Result<void, std::string>
write_encoded(const std::string& path,
              const files::Result<std::vector<uint8_t>, std::string>& encoded) {
    if (!encoded) {
        return failure(path, encoded.error());
    }
    const auto& bytes = encoded.value();
    return write_dump_file(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

pc::Result<void, std::string> write_png(const std::string& path, const pc::Frame& frame) {
    const std::string fault = frame_fault(frame);
    if (!fault.empty()) {
        return failure(path, fault);
    }
    std::vector<png::Colour> palette;
    for (int i = 0; i < frame.palette_size; ++i) {
        const pc::Rgb& c = frame.palette[static_cast<size_t>(i)];
        palette.push_back(png::Colour{c.r, c.g, c.b});
    }
    return write_encoded(path, png::encode_indexed({.width = frame.width,
                                                    .height = frame.height,
                                                    .pixels = frame.pixels,
                                                    .palette = palette,
                                                    .aspect_x = frame.aspect_x,
                                                    .aspect_y = frame.aspect_y}));
}

pc::Result<void, std::string> write_rgb_png(const std::string& path, const RgbPicture& picture) {
    return write_encoded(
        path,
        png::encode_rgb({.width = picture.width, .height = picture.height, .rgb = picture.rgb}));
}

} // namespace host
