// Both halves drawn line by line into one RGB picture, each line of the mode's screen repeated
// as the 4:3 stretch needs.
#include "artport/writers/preview_png.h"

#include "png/png_encoder.h"

namespace artport {

// Draws the given picture and the converted screen side by side into one RGB buffer and encodes it
// as a PNG. Each output row is mapped back to one screen line that serves both halves, so they
// stay level with each other.
common::Result<std::vector<uint8_t>, std::string>
preview_png(const RgbaPicture& picture, const ScreenPicture& screen, const DisplayMode& mode) {
    const int height = mode.height * mode.aspect_x / mode.aspect_y;
    const int width = 2 * mode.width;
    const Rgb background = screen.palette.empty() ? Rgb{} : screen.palette[0];
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    auto put = [&](int x, int y, Rgb c) {
        uint8_t* at = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        at[0] = c.r;
        at[1] = c.g;
        at[2] = c.b;
    };
    for (int y = 0; y < height; ++y) {
        const int line = static_cast<int>(static_cast<long long>(y) * mode.height / height);
        for (int x = 0; x < mode.width; ++x) {
            Rgb given = background;
            // A smaller picture leaves background around it; a larger one is cut at the screen's
            // edge.
            if (x < picture.width && line < picture.height) {
                const std::size_t i = static_cast<std::size_t>(line) * picture.width + x;
                given = picture.opaque(i) ? picture.colour(i) : background;
            }
            put(x, y, given);
            const uint8_t number = screen.colours[static_cast<std::size_t>(line) * mode.width + x];
            put(mode.width + x, y, number < screen.palette.size() ? screen.palette[number] : Rgb{});
        }
    }
    return png::encode_rgb({.width = width, .height = height, .rgb = rgb});
}

} // namespace artport
