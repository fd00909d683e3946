// The five kinds of sample picture, each drawn from the one scene.
#include "samples/sample_pictures.h"

#include <array>

#include "pc/default_colours.h"
#include "samples/space_scene.h"

namespace samples {
namespace {

constexpr int LOW_RES_LINES = 200; // screens of 200 lines take one pixel per scene unit down

Scale scale_for(int width, int height) {
    return Scale{width / 320, height > LOW_RES_LINES ? 2 : 1};
}

std::vector<uint8_t> all_16_colours() {
    std::vector<uint8_t> colours;
    for (uint8_t c = 0; c < 16; ++c) {
        colours.push_back(c);
    }
    return colours;
}

// Brightness of an EGA colour, 0 to 1, from its 6-bit red, green and blue.
double brightness(uint8_t colour) {
    const uint32_t rrggbb = pc::EGA_COLOURS[colour & 0x0F];
    const double red = (rrggbb >> 16 & 0x3F) / 63.0;
    const double green = (rrggbb >> 8 & 0x3F) / 63.0;
    const double blue = (rrggbb & 0x3F) / 63.0;
    return 0.30 * red + 0.59 * green + 0.11 * blue;
}

// The 4 x 4 ordered dither: a pixel is lit when the brightness passes its cell's threshold.
constexpr std::array<int, 16> DITHER_ORDER = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

} // namespace

Canvas picture_16_colours(const EgaScreen& screen) {
    Canvas canvas(screen.width, screen.height, scale_for(screen.width, screen.height));
    draw_space_scene(canvas, {false, all_16_colours()});
    return canvas;
}

Canvas picture_2_colours() {
    constexpr int WIDTH = 640, HEIGHT = 480;
    Canvas scene(WIDTH, HEIGHT, scale_for(WIDTH, HEIGHT));
    draw_space_scene(scene, {false, all_16_colours()});
    Canvas two(WIDTH, HEIGHT, scene.scale());
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const double threshold = (DITHER_ORDER[(y % 4) * 4 + x % 4] + 0.5) / 16.0;
            two.set(x, y, brightness(scene.at(x, y)) > threshold ? 1 : 0);
        }
    }
    return two;
}

Canvas picture_256_colours() {
    Canvas canvas(320, 200, Scale{1, 1});
    draw_space_scene(canvas, {true, {}});
    return canvas;
}

Canvas picture_4_colours() {
    constexpr uint8_t CGA_BLACK = 0, CGA_CYAN = 1, CGA_MAGENTA = 2, CGA_WHITE = 3;
    // Each EGA colour as one of the four: blues, greens and greys as cyan, reds and browns
    // as magenta, the other light colours as white, so that the ships keep their details
    // and the shapes their frames.
    constexpr std::array<uint8_t, 16> NEAREST = {CGA_BLACK,   CGA_CYAN,    CGA_CYAN,    CGA_CYAN,
                                                 CGA_MAGENTA, CGA_MAGENTA, CGA_MAGENTA, CGA_CYAN,
                                                 CGA_CYAN,    CGA_WHITE,   CGA_WHITE,   CGA_WHITE,
                                                 CGA_MAGENTA, CGA_WHITE,   CGA_WHITE,   CGA_WHITE};
    Canvas canvas(320, 200, Scale{1, 1});
    draw_space_scene(canvas, {false, {0, 3, 5, 15}}); // bars in the converter's default colours
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 16; ++c) {
        table[c] = NEAREST[c];
    }
    canvas.recolour(table);
    return canvas;
}

} // namespace samples
