// The screens of modes 17 and 19 as their display lays a picture out: a picture is taken as
// exactly one screen, columns of 8 pixels and rows of a band of scan lines; and the names for
// which the display reads no file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formats {

struct TwinScreen {
    uint8_t columns;           // screen columns of 8 pixels
    uint8_t rows;              // screen rows
    uint8_t row_height;        // scan lines of one row
    uint16_t bytes_per_column; // bytes of one column in one scan line

    constexpr uint16_t line_bytes() const { return uint16_t(columns * bytes_per_column); }
    constexpr uint16_t picture_lines() const { return uint16_t(rows * row_height); }
};

constexpr TwinScreen TWIN_SCREEN_17{80, 30, 16, 1}; // 640 x 480, one bit a pixel
constexpr TwinScreen TWIN_SCREEN_19{40, 25, 8, 8};  // 320 x 200, one byte a pixel
static_assert(TWIN_SCREEN_17.line_bytes() == 80 && TWIN_SCREEN_17.picture_lines() == 480);
static_assert(TWIN_SCREEN_19.line_bytes() == 320 && TWIN_SCREEN_19.picture_lines() == 200);

// The name with its terminating zero must fit this many bytes, or nothing is read.
constexpr std::size_t TWIN_NAME_AREA_SIZE = 80;

// A name that begins with a digit reads no file: the display draws its buffer as it is, or
// fills the screen.
constexpr bool names_no_file(char first) {
    return first >= '0' && first <= '9';
}

} // namespace formats
