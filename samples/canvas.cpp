// Pixel storage and the two fills that every drawing of the samples is made of.
#include "samples/canvas.h"

#include <algorithm>

namespace samples {

// Both sides are widened to size_t before the multiplication, so the pixel count is not worked out
// in int. Every pixel starts as colour 0.
Canvas::Canvas(int width, int height, Scale scale)
    : width_(width), height_(height), scale_(scale),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

uint8_t Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Canvas::set(int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

// Unlike at and set, this does not check y, which must be from 0 to height - 1. The span looks
// into pixels_, so it must not outlive the canvas.
std::span<const uint8_t> Canvas::row(int y) const {
    return std::span<const uint8_t>(pixels_).subspan(static_cast<std::size_t>(y) * width_,
                                                     static_cast<std::size_t>(width_));
}

void Canvas::fill_rect(Box box, uint8_t colour) {
    fill_where(box, [colour](double, double) { return std::optional<uint8_t>(colour); });
}

void Canvas::fill_where(Box box, const Paint& paint) {
    // The box is scaled to pixels and clipped to the canvas, the right and bottom edges being
    // exclusive: at scale 2, x 10 and width 5 give pixels 20 to 29.
    const int left = std::max(0, box.x * scale_.x);
    const int top = std::max(0, box.y * scale_.y);
    const int right = std::min(width_, (box.x + box.width) * scale_.x);
    const int bottom = std::min(height_, (box.y + box.height) * scale_.y);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // Adding 0.5 takes the pixel's centre: at scale 2, pixel 20 is painted for scene
            // position 10.25.
            const auto colour = paint((x + 0.5) / scale_.x, (y + 0.5) / scale_.y);
            if (colour) {
                set(x, y, *colour);
            }
        }
    }
}

void Canvas::recolour(std::span<const uint8_t, 256> table) {
    for (auto& p : pixels_) {
        p = table[p];
    }
}

} // namespace samples
