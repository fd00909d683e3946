// The shape fills: each works out its bounding box in scene units and lets the canvas test
// every pixel centre inside it.
#include "samples/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace samples {
namespace {

// Turns each shape into a bounding box and a test that gives a colour or nothing for one point,
// and passes both to Canvas::fill_where. The two bounds functions round the box outwards to whole
// scene units, so that no edge is cut off: a centre of 10 with a radius of 3 gives units 7 to 13.
// star_corners and shrunk only compute corner lists, which fill_polygon then fills. The tests keep
// nothing between points, so what overlaps is settled by the order of the calls.
Box bounds(Point centre, double rx, double ry) {
    const int left = static_cast<int>(std::floor(centre.x - rx));
    const int top = static_cast<int>(std::floor(centre.y - ry));
    return Box{left, top, static_cast<int>(std::ceil(centre.x + rx)) - left + 1,
               static_cast<int>(std::ceil(centre.y + ry)) - top + 1};
}

// Needs at least one corner, since front() of an empty list is undefined. The extremes become a
// centre and half-sizes so that the other overload does the rounding.
Box bounds(const std::vector<Point>& corners) {
    double left = corners.front().x, right = left;
    double top = corners.front().y, bottom = top;
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const Point centre{(left + right) / 2, (top + bottom) / 2};
    return bounds(centre, (right - left) / 2, (bottom - top) / 2);
}

bool inside_polygon(const std::vector<Point>& corners, double x, double y) {
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is tested like the
    // others and the list need not repeat its first corner.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // The edge counts only when its ends lie on different sides of y, with an end exactly at y
        // taken as not below it. A corner shared by two edges is thus not counted twice by
        // mistake, and a horizontal edge is skipped before the division by b.y - a.y could be by
        // zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Where (x, y) lies relative to an ellipse: below 1 inside, 1 on the outline.
double ellipse_distance(Point centre, double rx, double ry, double x, double y) {
    const double dx = (x - centre.x) / rx;
    const double dy = (y - centre.y) / ry;
    return dx * dx + dy * dy;
}

} // namespace

void fill_ellipse(Canvas& canvas, Point centre, double rx, double ry, uint8_t colour) {
    canvas.fill_where(bounds(centre, rx, ry), [=](double x, double y) -> std::optional<uint8_t> {
        if (ellipse_distance(centre, rx, ry, x, y) <= 1.0) {
            return colour;
        }
        return std::nullopt;
    });
}

void fill_polygon(Canvas& canvas, const std::vector<Point>& corners, uint8_t colour) {
    canvas.fill_where(bounds(corners), [&](double x, double y) -> std::optional<uint8_t> {
        if (inside_polygon(corners, x, y)) {
            return colour;
        }
        return std::nullopt;
    });
}

std::vector<Point> star_corners(Point centre, double outer, double inner, int points) {
    std::vector<Point> corners;
    // A star alternates tips and notches, so 5 points take 10 steps of 36 degrees; without an
    // inner radius there is one step per corner.
    const int steps = inner > 0 ? 2 * points : points;
    for (int i = 0; i < steps; ++i) {
        const double radius = (inner > 0 && i % 2 == 1) ? inner : outer;
        // Scene y grows downwards, so starting at minus a quarter turn puts corner 0 at the top.
        const double angle = std::numbers::pi * 2 * i / steps - std::numbers::pi / 2;
        corners.push_back(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return corners;
}

std::vector<Point> shrunk(const std::vector<Point>& corners, Point centre, double factor) {
    std::vector<Point> result;
    for (const Point& p : corners) {
        result.push_back(
            {centre.x + (p.x - centre.x) * factor, centre.y + (p.y - centre.y) * factor});
    }
    return result;
}

void fill_ring(Canvas& canvas, Point centre, double rx, double ry, RingHalf half, uint8_t colour) {
    canvas.fill_where(bounds(centre, rx, ry), [=](double x, double y) -> std::optional<uint8_t> {
        const double d = ellipse_distance(centre, rx, ry, x, y);
        const bool in_half = half == RingHalf::front ? y >= centre.y : y < centre.y;
        // ellipse_distance is a squared measure, so the inner edge at 0.8 of the radii is 0.8 *
        // 0.8 = 0.64.
        if (in_half && d <= 1.0 && d >= 0.64) {
            return colour;
        }
        return std::nullopt;
    });
}

void draw_rock(Canvas& canvas, Point centre, double radius, RockColours colours) {
    // The two waves add at most 0.12 + 0.07 to the radius, so a box of 1.2 times the radius holds
    // the outline; larger waves need a larger box.
    const Box box = bounds(centre, radius * 1.2, radius * 1.2);
    canvas.fill_where(box, [=](double x, double y) -> std::optional<uint8_t> {
        const double dx = x - centre.x, dy = y - centre.y;
        const double angle = std::atan2(dy, dx);
        const double edge = radius * (1 + 0.12 * std::sin(3 * angle) + 0.07 * std::cos(5 * angle));
        const double d = std::hypot(dx, dy);
        if (d > edge) {
            return std::nullopt;
        }
        // One crater lies left of the centre and slightly below it, the other to the right and
        // above. They are tested before the lit edge and so win where the two meet.
        if (std::hypot(dx + radius * 0.3, dy - radius * 0.1) < radius * 0.25 ||
            std::hypot(dx - radius * 0.35, dy + radius * 0.3) < radius * 0.18) {
            return colours.crater;
        }
        // The lit part is the outer 30 percent of the rock on its upper left side, where dx + dy
        // is negative.
        return (d > edge * 0.7 && dx + dy < 0) ? colours.lit : colours.body;
    });
}

void draw_sphere(Canvas& canvas, Point centre, double radius, const SphereShade& shade) {
    canvas.fill_where(bounds(centre, radius, radius),
                      [&](double x, double y) -> std::optional<uint8_t> {
                          const double nx = (x - centre.x) / radius, ny = (y - centre.y) / radius;
                          const double rr = nx * nx + ny * ny;
                          if (rr > 1.0) {
                              return std::nullopt;
                          }
                          // On a unit sphere nx, ny and nz form the surface normal, with nz
                          // towards the viewer. The rr test above keeps the square root's argument
                          // from going negative.
                          const double nz = std::sqrt(1.0 - rr);
                          // Light from the upper left and a little in front: (-0.5, -0.5, 0.7),
                          // normalised.
                          const double light = std::max(0.0, (-0.5 * nx - 0.5 * ny + 0.707 * nz));
                          // Points turned away from the light were raised to 0 above, so shade
                          // receives a light within 0 to 1 and can scale it straight to a colour
                          // step.
                          return shade(std::min(1.0, light), ny);
                      });
}

} // namespace samples
