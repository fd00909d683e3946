// A picture being drawn for the sample files: one colour number per pixel, drawn in scene
// units so that one scene lays out alike on screens of 320 or 640 pixels and 175 to 240
// units high, while curves and stars keep the fine detail of the bigger screens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace samples {

// Pixels per scene unit, across and down.
struct Scale {
    int x = 1;
    int y = 1;
};

// A rectangle in scene units: left, top, width, height.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Decides the colour of a pixel from the scene position of its centre; nothing leaves the
// pixel as it is.
using Paint = std::function<std::optional<uint8_t>(double x, double y)>;

class Canvas {
public:
    Canvas(int width, int height, Scale scale);

    int width() const { return width_; }
    int height() const { return height_; }
    Scale scale() const { return scale_; }
    int scene_width() const { return width_ / scale_.x; }
    int scene_height() const { return height_ / scale_.y; }

    // Pixel access by pixel position; a pixel outside the canvas is 0 and is never written.
    uint8_t at(int x, int y) const;
    void set(int x, int y, uint8_t colour);
    std::span<const uint8_t> row(int y) const;

    // Fills a rectangle given in scene units.
    void fill_rect(Box box, uint8_t colour);
    // Sets each pixel of the box (scene units) to what paint says for its centre.
    void fill_where(Box box, const Paint& paint);
    // Changes every pixel's colour number through a table.
    void recolour(std::span<const uint8_t, 256> table);

private:
    int width_;
    int height_;
    Scale scale_;
    std::vector<uint8_t> pixels_;
};

} // namespace samples
