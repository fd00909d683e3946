// The window's picture in its pixels, without a window: the first size of the window for each
// aspect, the picture's place and its black margins, and the part a change of lines redraws.
#include "host/window/frame_painter.h"

#include <gtest/gtest.h>

namespace {

// Gives every pixel colour index 1, so a test only has to set entry 1 of a palette; 320 x 200
// makes 64000 such pixels. The width is widened before the multiplication, so the product is taken
// in size_t.
pc::Frame frame_of(int width, int height) {
    pc::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<size_t>(width) * height, 1);
    return frame;
}

TEST(WindowSize, FitsTheDesktopAtEveryScaleAsked) {
    using host::Aspect;
    const struct {
        int width, height;
        Aspect aspect;
        // Scale 0 leaves the factor to window_size: in 1920 x 1040, the 4:3 unit of 640 x 480 fits
        // twice as 1280 x 960, since three times would need 1440 rows.
        int scale, usable_width, usable_height, want_width, want_height;
    } cases[] = {
        {640, 400, Aspect::four_thirds, 0, 1280, 984, 1280, 960},
        {320, 200, Aspect::four_thirds, 0, 1920, 1040, 1280, 960},
        {640, 350, Aspect::four_thirds, 3, 1920, 1040, 1280, 960}, // 3 is taller than the desktop
        {640, 350, Aspect::four_thirds, 1, 1920, 1040, 640, 480},
        {640, 350, Aspect::four_thirds, 0, 600, 400, 533, 400}, // smaller than 4:3's unit
        {640, 200, Aspect::square, 0, 1280, 984, 1280, 400},
        {640, 350, Aspect::square, 0, 1280, 984, 1280, 700},
        {640, 480, Aspect::square, 0, 600, 400, 640, 480}, // square pixels: factor 1 at least
    };
    for (const auto& c : cases) {
        const auto size = host::window_size(frame_of(c.width, c.height), c.aspect, c.scale,
                                            c.usable_width, c.usable_height);
        EXPECT_EQ(size, std::pair(c.want_width, c.want_height))
            << c.width << " x " << c.height << " scale " << c.scale << " in " << c.usable_width
            << " x " << c.usable_height;
    }
}

constexpr uint32_t BLACK = 0xFF000000u;
// Differs from BLACK and from the picture's colour, so a pixel nobody wrote can be told from one
// painted as margin.
constexpr uint32_t UNTOUCHED = 0xDEADBEEFu;

// Owns the pixels that pixel_target only points to, so it must outlive each paint call. The second
// value handed over is a row's length in bytes: 1000 pixels give 4000.
struct Target {
    Target(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, UNTOUCHED) {}
    host::PixelTarget pixel_target() {
        return {reinterpret_cast<uint8_t*>(pixels.data()), width * 4, width, height};
    }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    int width, height;
    std::vector<uint32_t> pixels;
};

TEST(FramePainter, LetterboxesThePictureInBlackAndRedrawsOnlyChangedRows) {
    std::array<uint32_t, 256> colours{};
    // The other entries stay 0, which is neither BLACK nor UNTOUCHED, so a wrong index shows too.
    colours[1] = 0xFF00AA00u;
    const pc::Frame frame = frame_of(320, 200);
    for (const host::Aspect aspect : {host::Aspect::four_thirds, host::Aspect::square}) {
        host::FramePainter painter(aspect);
        Target target(1000, 600);
        const auto place = painter.place(frame, target.width, target.height);
        const auto drawn = painter.paint(frame, colours, BLACK, target.pixel_target(), 0,
                                         frame.height, host::PaintedArea::whole_target);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->width, 1000);
        EXPECT_EQ(drawn->height, 600);
        for (int y = 0; y < target.height; ++y) {
            for (int x = 0; x < target.width; ++x) {
                const bool inside = x >= place.x && x < place.x + place.width && y >= place.y &&
                                    y < place.y + place.height;
                // ASSERT stops at the first wrong pixel; EXPECT could print up to 600,000
                // messages.
                ASSERT_EQ(target.at(x, y), inside ? colours[1] : BLACK) << x << ", " << y;
            }
        }
        // One line changed: only rows of the picture that show it, within its place.
        std::fill(target.pixels.begin(), target.pixels.end(), UNTOUCHED);
        const auto line = painter.paint(frame, colours, BLACK, target.pixel_target(), 100, 101,
                                        host::PaintedArea::lines);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->x, place.x);
        EXPECT_EQ(line->width, place.width);
        EXPECT_GT(line->height, 0);
        // With the picture 600 rows high, one of 200 lines has 3 rows as its share; the bound of 6
        // leaves room for rounding but not for a wider repaint.
        EXPECT_LE(line->height, place.height / 100);
        for (int y = 0; y < target.height; ++y) {
            const bool in_rows = y >= line->y && y < line->y + line->height;
            EXPECT_EQ(target.at(place.x, y), in_rows ? colours[1] : UNTOUCHED) << y;
        }
    }
    // Square pixels in a target smaller than the frame: nothing drawn here.
    host::FramePainter square(host::Aspect::square);
    // 320 x 200 does not fit in 300 x 150 even at factor 1, so paint returns an empty result and
    // must leave the pixels as they were.
    Target small(300, 150);
    EXPECT_FALSE(square.paint(frame, colours, BLACK, small.pixel_target(), 0, 200,
                              host::PaintedArea::whole_target));
    EXPECT_EQ(small.at(0, 0), UNTOUCHED);
}

} // namespace
