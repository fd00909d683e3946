// The picture handed to png/'s encoder, whose bytes the file layer then writes whole.
#include "artport/writers/png_writer.h"

#include "png/png_encoder.h"

namespace artport {

// Hands an indexed picture to the PNG encoder and returns the file in memory, or the encoder's
// refusal unchanged. The plain form passes an empty opacity list to the other, so both share one
// conversion.
common::Result<std::vector<uint8_t>, std::string> encode_png(const IndexedPicture& picture) {
    return encode_png_with_alpha(picture, {});
}

common::Result<std::vector<uint8_t>, std::string>
encode_png_with_alpha(const IndexedPicture& picture, const std::vector<uint8_t>& palette_alpha) {
    std::vector<png::Colour> palette;
    // Entries keep their order, so the pixels' colour numbers still index the right colours.
    for (const Rgb& c : picture.palette) {
        palette.push_back(png::Colour{c.r, c.g, c.b});
    }
    return png::encode_indexed({.width = picture.width,
                                .height = picture.height,
                                .pixels = picture.pixels,
                                .palette = palette,
                                .aspect_x = picture.aspect_x,
                                .aspect_y = picture.aspect_y,
                                .alpha = palette_alpha});
}

} // namespace artport
