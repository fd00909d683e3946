// A mode-19 picture's palette file: where the sprite cutter looks for it, and what it holds
// (256 colours of 6-bit red, green and blue, as the colour registers take them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace formats {

constexpr std::size_t PALETTE_FILE_COLOURS = 256;
constexpr std::size_t PALETTE_FILE_BYTES = 3 * PALETTE_FILE_COLOURS;
constexpr uint8_t DAC_VALUE_MAX = 63; // the colour registers hold six bits

// The palette file of a picture: its name up to and including the first "." (the whole name
// when it has none), then "p13".
inline std::string palette_file_name(std::string_view picture_name) {
    const std::size_t dot = picture_name.find('.');
    const std::string_view stem =
        dot == std::string_view::npos ? picture_name : picture_name.substr(0, dot + 1);
    return std::string(stem) + "p13";
}

} // namespace formats
