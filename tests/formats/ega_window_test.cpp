// Tests of the planar display's window: which headers it refuses and why, and the window it
// works out for the others in its 16-bit arithmetic, quirks included (lines h_res / 8 bytes
// apart whatever the mode, bands of v_res / 25 lines, sizes that wrap round).
#include "formats/ega_window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct HeaderValues {
    uint16_t x_min = 0;
    uint16_t y_min = 0;
    uint16_t x_max = 639;
    uint16_t y_max = 349;
    uint16_t h_res = 640;
    uint16_t v_res = 350;
    int8_t plane_count = 4;
    uint16_t bytes_per_line = 80;
};

pcx::PcxHeader header_of(const HeaderValues& v) {
    pcx::PcxHeader h;
    h.x_min = v.x_min;
    h.y_min = v.y_min;
    h.x_max = v.x_max;
    h.y_max = v.y_max;
    h.h_res = v.h_res;
    h.v_res = v.v_res;
    h.plane_count = v.plane_count;
    h.bytes_per_line = v.bytes_per_line;
    return h;
}

struct RefusalCase {
    const char* what;
    HeaderValues header;
    const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.what;
}

class EgaWindowRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(EgaWindowRefusals, GivesTheReason) {
    const auto window = formats::work_out_ega_window(header_of(GetParam().header));
    ASSERT_FALSE(window);
    EXPECT_EQ(window.error(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, EgaWindowRefusals,
    testing::Values(RefusalCase{"no planes", {.plane_count = 0}, "plane_count 0 is not 1 to 4"},
                    RefusalCase{"five planes", {.plane_count = 5}, "plane_count 5 is not 1 to 4"},
                    RefusalCase{"a negative plane count (a byte of FFh)",
                                {.plane_count = -1},
                                "plane_count -1 is not 1 to 4"},
                    RefusalCase{"four planes of 81 bytes",
                                {.bytes_per_line = 81},
                                "a scan line of 324 bytes is longer than 320"},
                    // In 16 bits 4 x 4000h would be 0: the product is worked out in full.
                    RefusalCase{"a line whose 16-bit length wraps to 0",
                                {.bytes_per_line = 0x4000},
                                "a scan line of 65536 bytes is longer than 320"},
                    RefusalCase{"rows of 256 lines", {.v_res = 6400}, "v_res 6400 is 6400 or more"},
                    RefusalCase{"v_res below 25: rows of no line",
                                {.v_res = 24},
                                "no line to draw (height 350, v_res 24)"},
                    RefusalCase{"y_max one line above y_min: 0 lines",
                                {.y_min = 10, .y_max = 9},
                                "no line to draw (height 0, v_res 350)"},
                    RefusalCase{"7 pixels wide", {.x_max = 6}, "narrower than 8 pixels"},
                    RefusalCase{
                        "x_max of FFFFh: 0 pixels", {.x_max = 0xFFFF}, "narrower than 8 pixels"}));

struct WindowCase {
    const char* what;
    HeaderValues header;
    uint16_t scan_line_bytes;
    uint8_t lines_per_row;
    uint16_t screen_line_bytes;
    uint16_t window_lines;
    uint16_t window_columns;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.what;
}

class EgaWindows : public testing::TestWithParam<WindowCase> {};

TEST_P(EgaWindows, WorksOutTheWindow) {
    const WindowCase& c = GetParam();
    const auto window = formats::work_out_ega_window(header_of(c.header));
    ASSERT_TRUE(window) << window.error();
    const formats::EgaWindow& w = window.value();
    EXPECT_EQ(w.scan_line_bytes, c.scan_line_bytes);
    EXPECT_EQ(w.lines_per_row, c.lines_per_row);
    EXPECT_EQ(w.screen_line_bytes, c.screen_line_bytes);
    EXPECT_EQ(w.window_lines, c.window_lines);
    EXPECT_EQ(w.window_columns, c.window_columns);
    // The fixed window starts at the top-left corner of the picture and of the screen.
    EXPECT_EQ(w.lines_above, 0);
    EXPECT_EQ(w.first_destination, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, EgaWindows,
    testing::Values(
        WindowCase{"mode 16's own picture", {}, 320, 14, 80, 350, 80},
        WindowCase{"mode 13's own picture",
                   {.x_max = 319, .y_max = 199, .h_res = 320, .v_res = 200, .bytes_per_line = 40},
                   160,
                   8,
                   40,
                   200,
                   40},
        WindowCase{"mode 14's own picture", {.y_max = 199, .v_res = 200}, 320, 8, 80, 200, 80},
        WindowCase{"a 320-wide h_res for a 640-wide picture: lines 40 bytes apart",
                   {.h_res = 320},
                   320,
                   14,
                   40,
                   350,
                   80},
        WindowCase{
            "an h_res of 7: every line drawn on the first", {.h_res = 7}, 320, 14, 0, 350, 80},
        WindowCase{"a picture of 100 pixels: 12 whole bytes",
                   {.x_max = 99, .y_max = 9},
                   320,
                   14,
                   80,
                   10,
                   12},
        WindowCase{"a taller picture than 25 rows: cut at the last row",
                   {.y_max = 999},
                   320,
                   14,
                   80,
                   350,
                   80},
        WindowCase{"rows of 255 lines", {.y_max = 9999, .v_res = 6399}, 320, 255, 80, 6375, 80},
        WindowCase{"y_min after y_max: a height that wraps round to 32769",
                   {.y_min = 0x8000, .y_max = 0},
                   320,
                   14,
                   80,
                   350,
                   80},
        WindowCase{"x_min after x_max: a width that wraps round to 65532",
                   {.x_min = 10, .x_max = 5},
                   320,
                   14,
                   80,
                   350,
                   80},
        WindowCase{"one plane of 80 bytes", {.plane_count = 1}, 80, 14, 80, 350, 80},
        WindowCase{"two planes of 160 bytes, wider than the window",
                   {.plane_count = 2, .bytes_per_line = 160},
                   320,
                   14,
                   80,
                   350,
                   80}));

// Plane k of the picture goes to bit plane 4 - plane_count + k, from k * bytes_per_line in the
// line.
TEST(EgaWindowPlanes, EachPlaneGoesToItsBitPlane) {
    struct Case {
        int8_t plane_count;
        int bit_planes[4];
    };
    for (const Case c :
         {Case{1, {3}}, Case{2, {2, 3}}, Case{3, {1, 2, 3}}, Case{4, {0, 1, 2, 3}}}) {
        const auto window = formats::work_out_ega_window(
            header_of({.plane_count = c.plane_count, .bytes_per_line = 40}));
        ASSERT_TRUE(window);
        for (int k = 0; k < c.plane_count; ++k) {
            EXPECT_EQ(formats::bit_plane(window.value(), k), c.bit_planes[k])
                << c.plane_count << " planes, plane " << k;
            EXPECT_EQ(formats::plane_start(window.value(), k), std::size_t(40 * k));
        }
    }
}

} // namespace
