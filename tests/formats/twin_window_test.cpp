// Tests of the window of modes 17 and 19: requests brought within the picture and the screen
// (impossible values, a last before the first, a screen position that leaves less room) and
// the lines and bytes of the window that results.
#include "formats/twin_window.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using formats::TwinPlacement;
using formats::TwinWindow;

struct WindowCase {
    const char* what;
    const formats::TwinScreen* screen;
    TwinPlacement request;
    TwinPlacement clipped;
    TwinWindow window; // columns, rows, lines, first and last line, line bytes
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.what;
}

class TwinWindows : public testing::TestWithParam<WindowCase> {};

TEST_P(TwinWindows, ClipsTheRequestAndWorksOutTheWindow) {
    const WindowCase& c = GetParam();
    const TwinPlacement clipped = formats::clip_twin_placement(*c.screen, c.request);
    EXPECT_EQ(clipped, c.clipped);
    EXPECT_EQ(formats::twin_window(*c.screen, clipped), c.window);
}

constexpr const formats::TwinScreen* S17 = &formats::TWIN_SCREEN_17;
constexpr const formats::TwinScreen* S19 = &formats::TWIN_SCREEN_19;

INSTANTIATE_TEST_SUITE_P(
    Requests, TwinWindows,
    testing::Values(WindowCase{"mode 17's whole screen",
                               S17,
                               {0, 79, 0, 29, 0, 0},
                               {0, 79, 0, 29, 0, 0},
                               {80, 30, 480, 0, 479, 80}},
                    WindowCase{"mode 19's whole screen",
                               S19,
                               {0, 39, 0, 24, 0, 0},
                               {0, 39, 0, 24, 0, 0},
                               {40, 25, 200, 0, 199, 320}},
                    WindowCase{"a part of mode 19's screen placed elsewhere",
                               S19,
                               {5, 9, 2, 3, 30, 20},
                               {5, 9, 2, 3, 30, 20},
                               {5, 2, 16, 16, 31, 40}},
                    WindowCase{
                        "an impossible first becomes 0, an impossible last the screen's last",
                        S17,
                        {200, 255, 30, 255, 0, 0},
                        {0, 79, 0, 29, 0, 0},
                        {80, 30, 480, 0, 479, 80}},
                    WindowCase{"a last before the first becomes the first",
                               S17,
                               {10, 5, 3, 2, 0, 0},
                               {10, 10, 3, 3, 0, 0},
                               {1, 1, 16, 48, 63, 1}},
                    WindowCase{"an impossible screen position becomes 0",
                               S19,
                               {0, 39, 0, 24, 40, 25},
                               {0, 39, 0, 24, 0, 0},
                               {40, 25, 200, 0, 199, 320}},
                    WindowCase{"the screen position leaves room for 70 columns and 25 rows",
                               S17,
                               {0, 79, 0, 29, 10, 5},
                               {0, 69, 0, 24, 10, 5},
                               {70, 25, 400, 0, 399, 70}},
                    WindowCase{"a window one column wide at the last column fits",
                               S17,
                               {70, 79, 29, 29, 79, 29},
                               {70, 70, 29, 29, 79, 29},
                               {1, 1, 16, 464, 479, 1}}));

} // namespace
