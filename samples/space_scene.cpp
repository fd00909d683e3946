// The scene, part by part: sky and stars first, then the planet, the ships and the shapes
// on top, then the colour bars.
#include "samples/space_scene.h"

#include <cstdint>

#include "samples/palette_256.h"
#include "samples/shapes.h"
#include "samples/sprite_art.h"

namespace samples {
namespace {

// EGA colour numbers.
constexpr uint8_t BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, RED = 4, MAGENTA = 5, BROWN = 6,
                  LIGHT_GREY = 7, DARK_GREY = 8, LIGHT_BLUE = 9, LIGHT_GREEN = 10, LIGHT_CYAN = 11,
                  LIGHT_RED = 12, LIGHT_MAGENTA = 13, YELLOW = 14, WHITE = 15;

constexpr int SCENE_WIDTH = 320;
// draw_fleet also uses this height, to keep its formation clear of the bars.
constexpr int BAR_HEIGHT = 16;

// A fixed sequence of pseudo-random numbers, so that every build draws the same stars.
struct StarDice {
    // draw_stars makes a new StarDice on each call, so the sequence restarts from this value for
    // every picture.
    uint32_t state = 0x2F6E2B1u;
    uint32_t next(uint32_t below) {
        // The product is meant to overflow: unsigned arithmetic wraps modulo 2^32, the same on
        // every platform.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest 8 are dropped
        // before the remainder is taken. below must not be 0.
        return (state >> 8) % below;
    }
};

void draw_sky(Canvas& canvas, const SceneLook& look) {
    const int height = canvas.scene_height();
    if (!look.full_palette) {
        canvas.fill_rect({0, 0, SCENE_WIDTH, height}, BLACK);
        return;
    }
    for (int y = 0; y < height; ++y) { // night blue, lighter towards the bottom
        // y * 6 / height gives six even steps, 0 to 5. In a scene 200 units high, row 33 still
        // gets step 0 and row 34 gets step 1.
        canvas.fill_rect({0, y, SCENE_WIDTH, 1}, ramp_colour(Ramp::blue, y * 6 / height));
    }
}

// Single-pixel stars at the screen's own resolution, and a few sparkles a unit wide.
void draw_stars(Canvas& canvas, const SceneLook& look) {
    constexpr uint8_t EGA_STARS[] = {WHITE, LIGHT_GREY, DARK_GREY, YELLOW, LIGHT_CYAN, LIGHT_BLUE};
    // Matches EGA_STARS entry for entry, because one pick indexes either table; both need the six
    // entries that dice.next(6) can choose from.
    const uint8_t full_stars[] = {WHITE,
                                  grey_colour(11),
                                  grey_colour(7),
                                  ramp_colour(Ramp::gold, 14),
                                  ramp_colour(Ramp::sky, 15),
                                  ramp_colour(Ramp::pink, 13)};
    StarDice dice;
    // One star per 400 pixels: 160 at 320 x 200 and 768 at 640 x 480. Some coincide or are painted
    // over later, so fewer show.
    const int count = canvas.width() * canvas.height() / 400;
    for (int i = 0; i < count; ++i) {
        // Each star takes three numbers in the order x, y, colour. One more or one fewer call here
        // would move all the stars after it.
        const int x = static_cast<int>(dice.next(static_cast<uint32_t>(canvas.width())));
        const int y = static_cast<int>(dice.next(static_cast<uint32_t>(canvas.height())));
        const uint32_t pick = dice.next(6);
        canvas.set(x, y, look.full_palette ? full_stars[pick] : EGA_STARS[pick]);
    }
    constexpr Point SPARKLES[] = {{176, 10}, {224, 90}, {300, 110}, {186, 140}, {20, 72}, {306, 8}};
    for (const Point& p : SPARKLES) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        canvas.fill_rect({x - 1, y, 3, 1}, LIGHT_GREY);
        canvas.fill_rect({x, y - 1, 1, 3}, LIGHT_GREY);
        canvas.fill_rect({x, y, 1, 1}, WHITE);
    }
}

uint8_t planet_shade(bool full_palette, double light, double height) {
    // height runs from -1 to 1, so this cuts the sphere into eight bands, pale and dark in turn:
    // -0.9 gives 0, a pale band, and -0.7 gives 1, a dark one.
    const bool pale_band = static_cast<int>((height + 1) * 4) % 2 == 0;
    if (full_palette) {
        // Light 0 to 1 becomes ramp step 1 to 15.
        const int shade = 1 + static_cast<int>(light * 14.0);
        return ramp_colour(pale_band ? Ramp::gold : Ramp::orange, shade);
    }
    if (light > 0.6) {
        return pale_band ? YELLOW : LIGHT_RED;
    }
    // In the dimmest part both bands share one grey, so the stripes fade out on the dark side.
    return light > 0.15 ? (pale_band ? BROWN : RED) : DARK_GREY;
}

void draw_planet_and_moon(Canvas& canvas, const SceneLook& look) {
    const Point planet{262, 46};
    const uint8_t ring = look.full_palette ? ramp_colour(Ramp::yellow, 12) : YELLOW;
    // The band's inner radii are 38.4 and 7.2 and the planet's radius is 28, so the ring stands
    // clear of it at the sides but crosses its disc. The sphere hides the back half there, and the
    // front half, drawn last, crosses over it.
    fill_ring(canvas, planet, 48, 9, RingHalf::back, ring);
    draw_sphere(canvas, planet, 28, [&look](double light, double height) {
        return planet_shade(look.full_palette, light, height);
    });
    fill_ring(canvas, planet, 48, 9, RingHalf::front, ring);
    draw_sphere(canvas, {192, 26}, 9, [&look](double light, double) {
        if (look.full_palette) {
            return grey_colour(3 + static_cast<int>(light * 12.0));
        }
        return light > 0.6 ? WHITE : light > 0.3 ? LIGHT_GREY : DARK_GREY;
    });
}

// Four big ships, a row of small ones with rocks and stars, and a formation lower down.
void draw_fleet(Canvas& canvas) {
    constexpr Sprite ORDER[] = {Sprite::fighter, Sprite::rocket, Sprite::saucer, Sprite::bug};
    for (int i = 0; i < 4; ++i) {
        // At zoom 2 a sprite is 32 units wide, so a step of 40 leaves gaps of 8; the small ones
        // below are 16 wide in steps of 20.
        draw_sprite(canvas, ORDER[i], 8 + 40 * i, 8, 2);
        draw_sprite(canvas, ORDER[i], 8 + 20 * i, 52, 1);
    }
    draw_rock(canvas, {98, 60}, 6, {BROWN, LIGHT_GREY, DARK_GREY});
    draw_rock(canvas, {116, 58}, 4, {DARK_GREY, LIGHT_GREY, BLACK});
    fill_polygon(canvas, star_corners({134, 60}, 7, 3, 5), YELLOW);
    fill_polygon(canvas, star_corners({152, 60}, 6, 2.5, 4), LIGHT_CYAN);
    // The lower ships of the formation start at 124 and end at 140, so it is drawn only where the
    // bars begin no higher than that. At 175 units, the lowest scene, they begin at 159.
    if (canvas.scene_height() - BAR_HEIGHT >= 140) {
        for (int i = 0; i < 6; ++i) {
            draw_sprite(canvas, i % 2 ? Sprite::rocket : Sprite::fighter, 8 + 24 * i,
                        120 + (i % 2) * 4, 1);
        }
    }
}

// A framed polygon: the frame colour, then the same shape a little smaller in the fill.
void framed(Canvas& canvas, const std::vector<Point>& corners, Point centre, uint8_t frame,
            uint8_t fill) {
    fill_polygon(canvas, corners, frame);
    fill_polygon(canvas, shrunk(corners, centre, 0.75), fill);
}

void draw_shapes(Canvas& canvas) {
    // The five framed shapes start at 8, 44, 80, 116 and 152, which leaves 8 units between them.
    constexpr int TOP = 80, SIZE = 28;
    auto centre = [](int left) { return Point{left + SIZE / 2.0, TOP + SIZE / 2.0}; };
    framed(canvas, {{8, TOP}, {8 + SIZE, TOP}, {8 + SIZE, TOP + SIZE}, {8, TOP + SIZE}}, centre(8),
           YELLOW, RED);
    // With an inner radius of 0 star_corners gives a plain polygon: 4 points make a diamond, and 6
    // make the hexagon further down.
    framed(canvas, star_corners(centre(44), SIZE / 2.0, 0, 4), centre(44), LIGHT_GREEN, GREEN);
    const Point tri = centre(80);
    // The triangle shrinks towards a point 18 units down, near its centroid at about 18.7, and not
    // towards the middle of its box. The border is then 2.5 units deep at the base and 4.5 at the
    // tip.
    framed(canvas, {{tri.x, TOP}, {80 + SIZE, TOP + SIZE}, {80, TOP + SIZE}}, {tri.x, TOP + 18.0},
           LIGHT_BLUE, BLUE);
    fill_ellipse(canvas, centre(116), SIZE / 2.0, SIZE / 2.0, LIGHT_MAGENTA);
    fill_ellipse(canvas, centre(116), SIZE * 0.37, SIZE * 0.37, MAGENTA);
    framed(canvas, star_corners(centre(152), SIZE / 2.0, 0, 6), centre(152), LIGHT_CYAN, CYAN);
    draw_rock(canvas, {206, 94}, 13, {BROWN, LIGHT_GREY, DARK_GREY});
    fill_polygon(canvas, star_corners({246, 94}, 14, 6, 5), YELLOW);
    fill_polygon(canvas, star_corners({246, 95}, 7, 3, 5), WHITE);
}

// A comet in the lower right, its tail streaming to the left.
void draw_comet(Canvas& canvas) {
    const Point head{294, 128};
    // Both tails are triangles with their base at the head's centre. The head is drawn after them
    // because its radius of 4.5 covers the base, which reaches 4 units up and down.
    fill_polygon(canvas, {{head.x, head.y - 4}, {head.x, head.y + 4}, {208, 118}}, CYAN);
    fill_polygon(canvas, {{head.x, head.y - 2}, {head.x, head.y + 2}, {236, 122}}, LIGHT_CYAN);
    fill_ellipse(canvas, head, 4.5, 4.5, LIGHT_CYAN);
    fill_ellipse(canvas, head, 3, 3, WHITE);
}

void draw_bars(Canvas& canvas, const std::vector<uint8_t>& colours) {
    const int top = canvas.scene_height() - BAR_HEIGHT;
    const int count = static_cast<int>(colours.size());
    for (int i = 0; i < count; ++i) {
        // Both edges come from the same formula, so neighbouring bars meet without a gap and the
        // last ends at 320 even when the width does not divide evenly: three colours give widths
        // of 106, 107 and 107. With no colours the loop does not run and nothing is divided by 0.
        const int left = SCENE_WIDTH * i / count;
        canvas.fill_rect({left, top, SCENE_WIDTH * (i + 1) / count - left, BAR_HEIGHT}, colours[i]);
    }
}

// All 256 colours as a block of 16 x 16 cells in the lower right, colour 0 at its top left.
void draw_swatch(Canvas& canvas) {
    constexpr int CELL_WIDTH = 8, CELL_HEIGHT = 3;
    // The block is 128 x 48 units with a margin of 8, so in a scene of 200 units it starts at
    // (184, 144). Colour 37 is then in column 5 of row 2, at (224, 150).
    const int left = SCENE_WIDTH - 8 - 16 * CELL_WIDTH;
    const int top = canvas.scene_height() - 8 - 16 * CELL_HEIGHT;
    for (int colour = 0; colour < PALETTE_COLOURS; ++colour) {
        canvas.fill_rect({left + colour % 16 * CELL_WIDTH, top + colour / 16 * CELL_HEIGHT,
                          CELL_WIDTH, CELL_HEIGHT},
                         static_cast<uint8_t>(colour));
    }
}

} // namespace

// The sky covers the whole canvas and has to come first. Sky, stars, planet and moon choose their
// colours by the look, while fleet, shapes and comet use the same EGA numbers in both. bar_colours
// is not read when full_palette is set.
void draw_space_scene(Canvas& canvas, const SceneLook& look) {
    draw_sky(canvas, look);
    draw_stars(canvas, look);
    draw_planet_and_moon(canvas, look);
    draw_fleet(canvas);
    draw_shapes(canvas);
    draw_comet(canvas);
    if (look.full_palette) {
        draw_swatch(canvas);
    } else {
        draw_bars(canvas, look.bar_colours);
    }
}

} // namespace samples
