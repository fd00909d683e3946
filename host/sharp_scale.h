// The display as a 4:3 monitor showed it, kept sharp: each display pixel first enlarged by a
// whole factor (nearest pixel), and that picture then scaled smoothly to the exact size, so
// only the edges between display pixels are blended, over at most one picture pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "pc/frame.h"

namespace host {

// A rectangle of picture pixels inside a larger area.
struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The largest 4:3 rectangle inside an area of width x height, centred in it (at least 1 x 1).
PictureRect four_thirds_place(int width, int height);

// The smallest 4:3 size (width x height) whose width is a whole multiple of the frame's and
// whose height holds the frame's lines: the frame's 4:3 unit (320 x 240, 640 x 480).
std::pair<int, int> four_thirds_unit(const pc::Frame& frame);

class SharpScaler {
public:
    // Scales a picture of from_width x from_height to to_width x to_height (all at least 1).
    SharpScaler(int from_width, int from_height, int to_width, int to_height);

    int from_width() const { return from_width_; }
    int from_height() const { return from_height_; }
    int to_width() const { return static_cast<int>(columns_.size()); }
    int to_height() const { return static_cast<int>(rows_.size()); }

    // The rows [first, end) of the scaled picture that frame lines [first_line, end_line) show in.
    std::pair<int, int> rows_showing(int first_line, int end_line) const;

    // Rows [first, end) of the scaled frame, each pixel a 32-bit value of 8-bit channels
    // (`colours[index]` mixed channel by channel), into `pixels`, the scaled picture's top
    // left corner, each row `pitch` bytes from the one before. The frame must have the size
    // the scaler was made for. Writes nothing outside those rows' to_width() pixels.
    void paint(const pc::Frame& frame, const std::array<uint32_t, 256>& colours, uint8_t* pixels,
               ptrdiff_t pitch, int first, int end);

    // One place on an axis of the scaled picture: display pixel `from`, mixed with `next` by
    // `weight` / 256; `next` is from + 1, or `from` itself when the weight is 0.
    struct Tap {
        uint16_t from = 0;
        uint16_t weight = 0;
        uint16_t next = 0;
    };

    // The taps of one axis: from `from` display pixels to `to` picture pixels.
    static std::vector<Tap> taps(int from, int to);

private:
    void widen(const pc::Frame& frame, const std::array<uint32_t, 256>& colours, int line,
               uint32_t* out);
    const uint32_t* widened(const pc::Frame& frame, const std::array<uint32_t, 256>& colours,
                            int line);

    int from_width_;
    int from_height_;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    // Two frame lines already widened to to_width(), and which lines they are (-1: none).
    std::array<std::vector<uint32_t>, 2> lines_;
    std::array<int, 2> line_of_{-1, -1};
    std::vector<uint32_t> coloured_; // a frame line through the colours
    // The two colours of each pixel of a line being scaled across, and each pixel's weight
    // once for each of its four channels.
    std::vector<uint32_t> left_;
    std::vector<uint32_t> right_;
    std::vector<uint16_t> channel_weights_;
};

} // namespace host
