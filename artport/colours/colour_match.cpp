// CIELAB and the nearest palette colour. A colour's answer is kept in a small table keyed by
// the colour, so the curves are worked out once for each colour a picture has.
#include "artport/colours/colour_match.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace artport {

namespace {

// The roots the curves need, worked out with the arithmetic every machine rounds alike (the
// four operations in double precision, and exact scaling by powers of two), so that a colour
// comes out to the same last bit wherever artport runs: the C libraries' pow and cbrt differ
// in their last bits from one system to another (the page's from the native one's), and a
// colour halfway between two palette colours would then be matched differently.
// The n-th root (n = 3 or 5) of x > 0: x as m * 2^e with m in [1, 2) and e = n * k + r, the root
// then the root of m times 2^(r/n) times 2^k. Halley's iteration for y^n = m from the tangent at
// 1 takes three steps to the last bit anywhere in [1, 2).
constexpr double CUBE_ROOTS_OF_TWO[3] = {1.0, 1.2599210498948732, 1.5874010519681994};
constexpr double FIFTH_ROOTS_OF_TWO[5] = {1.0, 1.148698354997035, 1.3195079107728942,
                                          1.5157165665103982, 1.7411011265922482};

template <int N> double exact_root(double x) {
    static_assert(N == 3 || N == 5);
    int exponent = 0;
    const double m = 2.0 * std::frexp(x, &exponent);
    exponent -= 1;
    const int spare = ((exponent % N) + N) % N;
    double y = 1.0 + (m - 1.0) / N;
    for (int step = 0; step < 3; ++step) {
        double power = y;
        for (int i = 1; i < N; ++i) {
            power *= y;
        }
        y *= ((N - 1) * power + (N + 1) * m) / ((N + 1) * power + (N - 1) * m);
    }
    const double scale = N == 3 ? CUBE_ROOTS_OF_TWO[spare] : FIFTH_ROOTS_OF_TWO[spare];
    return std::ldexp(y * scale, (exponent - spare) / N);
}

float linear_of(float channel) {
    const float c = channel / 255.0f;
    if (c <= 0.04045f) {
        return c / 12.92f;
    }
    // ((c + 0.055) / 1.055) ^ 2.4, as the fifth root of the twelfth power.
    const double base = (c + 0.055f) / 1.055f;
    const double square = base * base;
    const double sixth = square * square * square;
    return static_cast<float>(exact_root<5>(sixth * sixth));
}

// CIELAB's companding of a ratio to the white point.
float lab_f(float t) {
    constexpr float EPSILON = 216.0f / 24389.0f;
    constexpr float KAPPA = 24389.0f / 27.0f;
    return t > EPSILON ? static_cast<float>(exact_root<3>(t)) : (KAPPA * t + 16.0f) / 116.0f;
}

Lab lab_of_linear(float r, float g, float b) {
    // sRGB to XYZ, each divided by the D65 white's X, Y, Z.
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / 0.95047f;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / 1.08883f;
    const float fx = lab_f(x), fy = lab_f(y), fz = lab_f(z);
    return Lab{116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float distance_squared(const Lab& p, const Lab& q) {
    const float dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

// The linear value of each 8-bit level, worked out once: a picture of many colours would
// otherwise take three powers for each.
const std::array<float, 256>& linear_levels() {
    static const std::array<float, 256> levels = [] {
        std::array<float, 256> table{};
        for (std::size_t v = 0; v < table.size(); ++v) {
            table[v] = linear_of(static_cast<float>(v));
        }
        return table;
    }();
    return levels;
}

} // namespace

float lab_distance(const Lab& p, const Lab& q) {
    return std::sqrt(distance_squared(p, q));
}

Lab to_lab(Rgb colour) {
    const auto& linear = linear_levels();
    return lab_of_linear(linear[colour.r], linear[colour.g], linear[colour.b]);
}

Lab to_lab(float r, float g, float b) {
    auto clamp = [](float v) { return linear_of(std::clamp(v, 0.0f, 255.0f)); };
    return lab_of_linear(clamp(r), clamp(g), clamp(b));
}

ColourMatcher::ColourMatcher(const Palette& palette) : cache_(CACHE_SLOTS) {
    for (const Rgb& colour : palette) {
        palette_.push_back(to_lab(colour));
    }
}

uint8_t ColourMatcher::nearest(Rgb colour) {
    const uint32_t key = (uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b) + 1;
    Slot& slot = cache_[(key * 2654435761u >> 20) % CACHE_SLOTS];
    if (slot.key != key) {
        slot.key = key;
        slot.index = nearest(to_lab(colour));
    }
    return slot.index;
}

uint8_t ColourMatcher::nearest(const Lab& colour) const {
    float best = std::numeric_limits<float>::max();
    uint8_t best_index = 0;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const float d = distance_squared(colour, palette_[i]);
        if (d < best) {
            best = d;
            best_index = static_cast<uint8_t>(i);
        }
    }
    return best_index;
}

} // namespace artport
