// Sharp scaling to 4:3: the whole-factor enlargement is never made; each picture pixel is
// worked out from the display pixels it covers, with tables of one axis each.
#include "host/sharp_scale.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

constexpr uint32_t FULL_WEIGHT = 256;

// Two scaled lines mixed byte by byte: each channel's products fit 16 bits, so the compiler
// mixes many channels in one vector step.
void mix_lines(const uint32_t* upper, const uint32_t* lower, size_t pixels, uint32_t weight,
               uint32_t* out) {
    const auto* a = reinterpret_cast<const uint8_t*>(upper);
    const auto* b = reinterpret_cast<const uint8_t*>(lower);
    auto* to = reinterpret_cast<uint8_t*>(out);
    const auto keep = static_cast<uint16_t>(FULL_WEIGHT - weight);
    const auto take = static_cast<uint16_t>(weight);
    for (size_t i = 0; i < pixels * 4; ++i) {
        to[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * keep + b[i] * take) >> 8);
    }
}

} // namespace

PictureRect four_thirds_place(int width, int height) {
    int w = width;
    int h = (width * 3 + 2) / 4;
    if (h > height) {
        h = height;
        w = (height * 4 + 1) / 3;
    }
    w = std::max(1, std::min(w, width));
    h = std::max(1, std::min(h, height));
    return {(width - w) / 2, (height - h) / 2, w, h};
}

std::pair<int, int> four_thirds_unit(const pc::Frame& frame) {
    int width = std::max(1, frame.width);
    while (width * 3 / 4 < frame.height) {
        width += frame.width;
    }
    return {width, width * 3 / 4};
}

// Picture pixel o's centre lies at u = (o + 1/2) * scaled / to - 1/2 in the enlarged picture
// of `scaled` = from * factor pixels; it mixes enlarged pixels floor(u) and floor(u) + 1,
// which are one display pixel unless a display pixel's edge lies between them. Worked in
// whole numbers (u = num / den), so a table is the same on every machine.
std::vector<SharpScaler::Tap> SharpScaler::taps(int from, int to) {
    const long long factor = std::max(1, to / from);
    const long long scaled = from * factor;
    const long long den = 2LL * to;
    std::vector<Tap> table(static_cast<size_t>(to));
    for (int o = 0; o < to; ++o) {
        const long long num = std::max(0LL, (2LL * o + 1) * scaled - to);
        const long long i = std::min(num / den, scaled - 1);
        const long long next = std::min(i + 1, scaled - 1);
        const auto pixel = static_cast<uint16_t>(i / factor);
        uint32_t weight = 0;
        if (next / factor != pixel) {
            weight = static_cast<uint32_t>((num % den * FULL_WEIGHT + den / 2) / den);
        }
        const auto after = static_cast<uint16_t>(pixel + 1);
        table[static_cast<size_t>(o)] = weight >= FULL_WEIGHT ? Tap{after, 0, after}
                                        : weight == 0
                                            ? Tap{pixel, 0, pixel}
                                            : Tap{pixel, static_cast<uint16_t>(weight), after};
    }
    return table;
}

SharpScaler::SharpScaler(int from_width, int from_height, int to_width, int to_height)
    : from_width_(from_width), from_height_(from_height), columns_(taps(from_width, to_width)),
      rows_(taps(from_height, to_height)) {
    for (auto& line : lines_) {
        line.resize(columns_.size());
    }
    coloured_.resize(static_cast<size_t>(from_width));
    left_.resize(columns_.size());
    right_.resize(columns_.size());
    for (const Tap& tap : columns_) {
        channel_weights_.insert(channel_weights_.end(), 4, tap.weight);
    }
}

std::pair<int, int> SharpScaler::rows_showing(int first_line, int end_line) const {
    const auto last_line = [](const Tap& tap) { return tap.from + (tap.weight != 0 ? 1 : 0); };
    int first = 0;
    while (first < to_height() && last_line(rows_[static_cast<size_t>(first)]) < first_line) {
        ++first;
    }
    int end = first;
    while (end < to_height() && rows_[static_cast<size_t>(end)].from < end_line) {
        ++end;
    }
    return {first, end};
}

// One frame line coloured (once a display pixel) and scaled across into out: the two colours
// of each picture pixel gathered first, then mixed by its weight channel by channel in one
// pass the compiler turns into vector steps. A weight of 0 gives the first colour exactly.
void SharpScaler::widen(const pc::Frame& frame, const std::array<uint32_t, 256>& colours, int line,
                        uint32_t* out) {
    const uint8_t* in = &frame.pixels[static_cast<size_t>(line) * frame.width];
    for (int x = 0; x < from_width_; ++x) {
        coloured_[static_cast<size_t>(x)] = colours[in[x]];
    }
    const uint32_t* coloured = coloured_.data();
    const size_t width = columns_.size();
    uint32_t* left = left_.data();
    uint32_t* right = right_.data();
    for (size_t x = 0; x < width; ++x) {
        left[x] = coloured[columns_[x].from];
        right[x] = coloured[columns_[x].next];
    }
    const auto* a = reinterpret_cast<const uint8_t*>(left);
    const auto* b = reinterpret_cast<const uint8_t*>(right);
    const uint16_t* take = channel_weights_.data();
    auto* to = reinterpret_cast<uint8_t*>(out);
    for (size_t i = 0; i < width * 4; ++i) {
        const auto keep = static_cast<uint16_t>(FULL_WEIGHT - take[i]);
        to[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * keep + b[i] * take[i]) >> 8);
    }
}

// The frame line scaled across, kept for the next rows (each line serves two or more rows).
const uint32_t* SharpScaler::widened(const pc::Frame& frame,
                                     const std::array<uint32_t, 256>& colours, int line) {
    for (size_t k = 0; k < 2; ++k) {
        if (line_of_[k] == line) {
            return lines_[k].data();
        }
    }
    // The rows go down the frame, so the line kept longer ago is the one not needed again.
    const size_t k = line_of_[0] < line_of_[1] ? 0 : 1;
    widen(frame, colours, line, lines_[k].data());
    line_of_[k] = line;
    return lines_[k].data();
}

void SharpScaler::paint(const pc::Frame& frame, const std::array<uint32_t, 256>& colours,
                        uint8_t* pixels, ptrdiff_t pitch, int first, int end) {
    line_of_ = {-1, -1}; // the frame may have changed since the last call
    const size_t row_bytes = columns_.size() * sizeof(uint32_t);
    for (int y = first; y < end; ++y) {
        const Tap tap = rows_[static_cast<size_t>(y)];
        auto* out = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch);
        const uint32_t* upper = widened(frame, colours, tap.from);
        if (tap.weight == 0) {
            std::memcpy(out, upper, row_bytes);
            continue;
        }
        const uint32_t* lower = widened(frame, colours, tap.from + 1);
        mix_lines(upper, lower, columns_.size(), tap.weight, out);
    }
}

} // namespace host
