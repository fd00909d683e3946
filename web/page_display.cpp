// Painting the frame for the canvas: the palette as canvas pixels, the sharp 4:3 scaling, the
// black bands.
#include "web/page_display.h"

#include <array>

#include "web/page_bridge.h"

namespace web {

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

// The palette as canvas pixels: R, G, B, A bytes in memory order, so a little-endian 32-bit
// value of A << 24 | B << 16 | G << 8 | R.
std::array<uint32_t, 256> canvas_colours(const pc::Frame& frame) {
    std::array<uint32_t, 256> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const pc::Rgb& c = frame.palette[i];
        colours[i] = OPAQUE_BLACK | (uint32_t{c.b} << 16) | (uint32_t{c.g} << 8) | c.r;
    }
    return colours;
}

} // namespace

host::SharpScaler& PageDisplay::scaler_for(const pc::Frame& frame, const host::PictureRect& place) {
    if (!scaler_ || scaler_->from_width() != frame.width ||
        scaler_->from_height() != frame.height || scaler_->to_width() != place.width ||
        scaler_->to_height() != place.height) {
        scaler_.emplace(frame.width, frame.height, place.width, place.height);
    }
    return *scaler_;
}

void PageDisplay::show(const pc::Frame& frame) {
    const auto [width, height] = canvas_size();
    pixels_.assign(static_cast<size_t>(width) * height, OPAQUE_BLACK);
    const host::PictureRect place = host::four_thirds_place(width, height);
    auto* corner =
        reinterpret_cast<uint8_t*>(pixels_.data() + static_cast<size_t>(place.y) * width + place.x);
    scaler_for(frame, place)
        .paint(frame, canvas_colours(frame), corner, static_cast<ptrdiff_t>(width) * 4, 0,
               place.height);
    put_picture(pixels_.data(), width, height);
}

} // namespace web
