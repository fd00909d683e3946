// The window's picture drawn into 32-bit pixels: the display at 4:3 (sharp scaling) or with
// square pixels (whole factors), centred and letterboxed in black. Free of SDL, so the tests
// and the benchmarks draw exactly what the window draws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "host/options.h"
#include "host/sharp_scale.h"
#include "pc/frame.h"

namespace host {

// 32-bit pixels of 8-bit channels: width x height of them, each line `pitch` bytes from the
// one before.
struct PixelTarget {
    uint8_t* pixels = nullptr;
    ptrdiff_t pitch = 0;
    int width = 0;
    int height = 0;
};

// The window's size for a frame: the frame's 4:3 unit (or, with square pixels, the frame's
// own size) times `scale`, or times the largest whole factor that fits into usable_width x
// usable_height when `scale` is 0 or does not fit; never larger than the usable area, so a
// 4:3 picture larger than the whole area at factor 1 is made smaller.
std::pair<int, int> window_size(const pc::Frame& frame, Aspect aspect, int scale, int usable_width,
                                int usable_height);

// How much of a target a paint covers: the frame lines asked for, or the whole target with the
// margins around the picture.
enum class PaintedArea : uint8_t { lines, whole_target };

class FramePainter {
public:
    explicit FramePainter(Aspect aspect) : aspect_(aspect) {}

    // Where the frame's picture goes in a surface of width x height: the largest 4:3 area,
    // or the frame times the largest whole factor (at least 1), centred.
    PictureRect place(const pc::Frame& frame, int width, int height) const;

    // Draws frame lines [first, end) in their place in `target` through `colours` (the
    // palette as pixel values); over the whole target, the black margins around the picture as
    // well.
    // Gives the part of the target drawn, or nothing (and draws nothing) when the picture's
    // place does not lie inside the target (square pixels in a target smaller than the frame).
    std::optional<PictureRect> paint(const pc::Frame& frame,
                                     const std::array<uint32_t, 256>& colours, uint32_t black,
                                     const PixelTarget& target, int first, int end,
                                     PaintedArea area);

private:
    SharpScaler& scaler_for(const pc::Frame& frame, const PictureRect& place);

    Aspect aspect_;
    std::optional<SharpScaler> scaler_;
};

// Lines [first, end) of the frame into 32-bit pixels, each display pixel a scale x scale square
// of `colours[index]` (the palette as pixel values): the picture's top left corner is at
// `pixels`, and each line of pixels is `pitch` bytes from the one before. Writes nothing
// outside the squares of those lines.
void paint_scaled(const pc::Frame& frame, const std::array<uint32_t, 256>& colours, uint8_t* pixels,
                  ptrdiff_t pitch, int scale, int first, int end);

} // namespace host
