// The display on the page's canvas as the 4:3 monitor showed it, kept sharp as the window
// draws it (host/sharp_scale.h), at the canvas's own size in device pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/sharp_scale.h"
#include "pc/frame.h"

namespace web {

class PageDisplay {
public:
    // Draws `frame` onto the whole canvas: the largest 4:3 picture, centred, black around it
    // (the canvas is 4:3 but for rounding). The scaler is kept while the sizes stay.
    void show(const pc::Frame& frame);

private:
    host::SharpScaler& scaler_for(const pc::Frame& frame, const host::PictureRect& place);

    std::optional<host::SharpScaler> scaler_;
    std::vector<uint32_t> pixels_; // the canvas's pixels, R, G, B, A bytes each
};

} // namespace web
