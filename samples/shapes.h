// Filled shapes for the sample pictures, given in scene units and tested at every pixel's
// centre, so their edges are as fine as the screen allows: ellipses, polygons, stars, a
// lumpy rock and a lit sphere.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "samples/canvas.h"

namespace samples {

struct Point {
    double x = 0;
    double y = 0;
};

void fill_ellipse(Canvas& canvas, Point centre, double rx, double ry, uint8_t colour);

// Fills the points inside the polygon (even-odd rule: a point is inside when a ray from it
// crosses the outline an odd number of times).
void fill_polygon(Canvas& canvas, const std::vector<Point>& corners, uint8_t colour);

// The corners of a regular polygon or, with an inner radius, a star with `points` tips; the
// first tip points straight up.
std::vector<Point> star_corners(Point centre, double outer, double inner, int points);

// The polygon scaled about its centre point, for a border drawn as a shape and a smaller one.
std::vector<Point> shrunk(const std::vector<Point>& corners, Point centre, double factor);

// Fills the part of an elliptical band (between rx, ry and 0.8 of them) that lies below
// (front) or above (back) its centre line: a planet's ring is drawn back half, planet, front.
enum class RingHalf { back, front };
void fill_ring(Canvas& canvas, Point centre, double rx, double ry, RingHalf half, uint8_t colour);

// A rock with a wavy outline, a lit edge and two craters.
struct RockColours {
    uint8_t body;
    uint8_t lit;
    uint8_t crater;
};
void draw_rock(Canvas& canvas, Point centre, double radius, RockColours colours);

// A sphere lit from the upper left. shade gets the light on the point (0 dark to 1 full)
// and its height on the sphere (-1 top to 1 bottom) and gives the colour.
using SphereShade = std::function<uint8_t(double light, double height)>;
void draw_sphere(Canvas& canvas, Point centre, double radius, const SphereShade& shade);

} // namespace samples
