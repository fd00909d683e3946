// Drawing the display into the window's pixels: placing the picture, the black margins, and
// the two ways of enlarging it.
#include "host/window/frame_painter.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace host {

namespace {

// The largest whole factor (at least 1) by which a width x height picture fits into
// space_width x space_height.
int fitting_scale(int width, int height, int space_width, int space_height) {
    if (width <= 0 || height <= 0) {
        return 1;
    }
    return std::max(1, std::min(space_width / width, space_height / height));
}

// One line of the frame coloured and widened into `out`, each pixel `scale` times. Scales 1
// and 2, the usual ones, have loops of their own that the compiler can unroll.
void widen_line(const uint8_t* in, int width, const std::array<uint32_t, 256>& colours, int scale,
                uint32_t* out) {
    if (scale == 1) {
        for (int x = 0; x < width; ++x) {
            out[x] = colours[in[x]];
        }
    } else if (scale == 2) {
        for (int x = 0; x < width; ++x) {
            out[2 * x] = out[2 * x + 1] = colours[in[x]];
        }
    } else {
        for (int x = 0; x < width; ++x) {
            std::fill_n(out + static_cast<ptrdiff_t>(x) * scale, scale, colours[in[x]]);
        }
    }
}

void fill(const PixelTarget& target, const PictureRect& area, uint32_t colour) {
    for (int y = area.y; y < area.y + area.height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(target.pixels + static_cast<ptrdiff_t>(y) * target.pitch);
        std::fill_n(row + area.x, area.width, colour);
    }
}

// Black around the picture's place: the bands above and below, the strips beside it.
void clear_margins(const PixelTarget& target, const PictureRect& place, uint32_t black) {
    const int below = place.y + place.height;
    const int right = place.x + place.width;
    const PictureRect margins[] = {{0, 0, target.width, place.y},
                                   {0, below, target.width, target.height - below},
                                   {0, place.y, place.x, place.height},
                                   {right, place.y, target.width - right, place.height}};
    for (const PictureRect& margin : margins) {
        if (margin.width > 0 && margin.height > 0) {
            fill(target, margin, black);
        }
    }
}

bool lies_inside(const PictureRect& place, const PixelTarget& target) {
    return place.x >= 0 && place.y >= 0 && place.x + place.width <= target.width &&
           place.y + place.height <= target.height;
}

} // namespace

std::pair<int, int> window_size(const pc::Frame& frame, Aspect aspect, int scale, int usable_width,
                                int usable_height) {
    const auto [unit_width, unit_height] = aspect == Aspect::four_thirds
                                               ? four_thirds_unit(frame)
                                               : std::pair{frame.width, frame.height};
    const int fits = fitting_scale(unit_width, unit_height, usable_width, usable_height);
    const int factor = scale == 0 ? fits : std::min(scale, fits);
    const bool too_large = unit_width > usable_width || unit_height > usable_height;
    if (aspect == Aspect::four_thirds && too_large) {
        const PictureRect place = four_thirds_place(usable_width, usable_height);
        return {place.width, place.height};
    }
    return {unit_width * factor, unit_height * factor};
}

PictureRect FramePainter::place(const pc::Frame& frame, int width, int height) const {
    if (aspect_ == Aspect::four_thirds) {
        return four_thirds_place(width, height);
    }
    const int scale = fitting_scale(frame.width, frame.height, width, height);
    return {(width - frame.width * scale) / 2, (height - frame.height * scale) / 2,
            frame.width * scale, frame.height * scale};
}

// The scaler's tables are made again only when the frame's or the picture's size changes.
SharpScaler& FramePainter::scaler_for(const pc::Frame& frame, const PictureRect& place) {
    if (!scaler_ || scaler_->from_width() != frame.width ||
        scaler_->from_height() != frame.height || scaler_->to_width() != place.width ||
        scaler_->to_height() != place.height) {
        scaler_.emplace(frame.width, frame.height, place.width, place.height);
    }
    return *scaler_;
}

std::optional<PictureRect> FramePainter::paint(const pc::Frame& frame,
                                               const std::array<uint32_t, 256>& colours,
                                               uint32_t black, const PixelTarget& target, int first,
                                               int end, PaintedArea area) {
    const PictureRect place = this->place(frame, target.width, target.height);
    if (!lies_inside(place, target)) {
        return std::nullopt;
    }
    if (area == PaintedArea::whole_target) {
        clear_margins(target, place, black);
    }
    uint8_t* corner = target.pixels + static_cast<ptrdiff_t>(place.y) * target.pitch +
                      static_cast<ptrdiff_t>(place.x) * 4;
    int top = 0, bottom = 0;
    if (aspect_ == Aspect::four_thirds) {
        SharpScaler& scaler = scaler_for(frame, place);
        std::tie(top, bottom) = scaler.rows_showing(first, end);
        scaler.paint(frame, colours, corner, target.pitch, top, bottom);
    } else {
        const int scale = place.width / frame.width;
        paint_scaled(frame, colours, corner, target.pitch, scale, first, end);
        top = first * scale;
        bottom = end * scale;
    }
    if (area == PaintedArea::whole_target) {
        return PictureRect{0, 0, target.width, target.height};
    }
    return PictureRect{place.x, place.y + top, place.width, bottom - top};
}

// Each line is coloured and widened once into the first pixel line of its squares and copied
// into the others, so no picture of display size is made on the way.
void paint_scaled(const pc::Frame& frame, const std::array<uint32_t, 256>& colours, uint8_t* pixels,
                  ptrdiff_t pitch, int scale, int first, int end) {
    const auto row_bytes = static_cast<size_t>(frame.width) * static_cast<size_t>(scale) * 4;
    uint8_t* row = pixels + static_cast<ptrdiff_t>(first) * scale * pitch;
    for (int y = first; y < end; ++y) {
        const uint8_t* in = &frame.pixels[static_cast<size_t>(y) * frame.width];
        widen_line(in, frame.width, colours, scale, reinterpret_cast<uint32_t*>(row));
        for (int s = 1; s < scale; ++s) {
            std::memcpy(row + s * pitch, row, row_bytes);
        }
        row += scale * pitch;
    }
}

} // namespace host
