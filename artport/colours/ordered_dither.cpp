// The Bayer matrices, built by doubling, and the pixels through one of them.
#include "artport/colours/ordered_dither.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "artport/colours/colour_match.h"

namespace artport {

// Each doubling lays four copies of the matrix, times 4, side by side and adds 0, 2, 3 or 1 by
// quadrant, so every value from 0 to 4n² - 1 occurs once. Side 2 gives 0 2 / 3 1, and side 4
// begins 0 8 2 10. The side must be a power of two for the result to have side * side cells.
std::vector<int> bayer_matrix(int side) {
    std::vector<int> matrix{0};
    for (int n = 1; n < side; n *= 2) {
        std::vector<int> doubled(static_cast<std::size_t>(4 * n * n));
        constexpr int OFFSET[2][2] = {{0, 2}, {3, 1}};
        for (int y = 0; y < 2 * n; ++y) {
            for (int x = 0; x < 2 * n; ++x) {
                doubled[static_cast<std::size_t>(y * 2 * n + x)] =
                    4 * matrix[static_cast<std::size_t>((y % n) * n + x % n)] +
                    OFFSET[y / n][x / n];
            }
        }
        matrix = std::move(doubled);
    }
    return matrix;
}

float ordered_spread(const Palette& palette) {
    const std::set<Rgb> distinct(palette.begin(), palette.end());
    // The palette is taken as a cube of evenly spaced levels: 16 distinct colours give round(2.52)
    // = 3 levels and a spread of 127.5. At least 2 levels keeps the divisor from reaching 0.
    const float levels = std::max(2.0f, std::round(std::cbrt(static_cast<float>(distinct.size()))));
    return 255.0f / (levels - 1.0f);
}

std::vector<uint8_t> ordered_pixels(const RgbaPicture& picture, const Palette& palette, int side) {
    const std::vector<int> matrix = bayer_matrix(side);
    const float spread = ordered_spread(palette);
    const auto cells = static_cast<float>(side * side);
    std::vector<float> shift(matrix.size());
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        // The added half centres the shifts on zero, so the average brightness holds: side 2 and
        // spread 127.5 give -47.8 for value 0 and +47.8 for value 3.
        shift[i] = ((static_cast<float>(matrix[i]) + 0.5f) / cells - 0.5f) * spread;
    }
    auto moved = [](uint8_t channel, float by) {
        // Clamped before narrowing, or a channel past 255 would wrap round to dark.
        return static_cast<uint8_t>(std::lround(std::clamp(channel + by, 0.0f, 255.0f)));
    };
    ColourMatcher matcher(palette);
    std::vector<uint8_t> out(picture.pixel_count(), 0);
    const auto w = static_cast<std::size_t>(picture.width);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!picture.opaque(i)) {
            continue;
        }
        const std::size_t x = i % w, y = i / w;
        const float by =
            shift[(y % static_cast<std::size_t>(side)) * static_cast<std::size_t>(side) +
                  x % static_cast<std::size_t>(side)];
        const Rgb c = picture.colour(i);
        out[i] = matcher.nearest(Rgb{moved(c.r, by), moved(c.g, by), moved(c.b, by)});
    }
    return out;
}

} // namespace artport
