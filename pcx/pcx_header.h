// The 128-byte header at the start of every PCX picture, as one record, and its conversion
// to and from the bytes of the file (multi-byte fields little-endian).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pcx {

constexpr std::size_t HEADER_SIZE = 128;
constexpr std::size_t HEADER_PALETTE_SIZE = 48; // 16 colours of red, green, blue
constexpr std::size_t HEADER_FILLER_SIZE = 58;  // the unused rest of the header

// The values a written picture's header carries, and the mark of a 256-colour palette.
constexpr uint8_t PCX_MANUFACTURER = 0x0A; // byte 0 of every PCX file
constexpr uint8_t PCX_VERSION = 5;         // the version that may carry 256 colours
constexpr uint8_t PCX_RUN_LENGTH = 1;      // encoding: run-length code
constexpr uint16_t PCX_PALETTE_COLOUR = 1; // palette_info: a colour picture
constexpr uint8_t PCX_PALETTE_MARK = 0x0C; // starts the 256-colour block after the data

// The header record `pcx_header`. The 16-bit fields are unsigned and the programs do
// 16-bit arithmetic on them with wrap-around; `plane_count` is a small signed number.
struct PcxHeader {
    uint8_t manufacturer = 0;   // 0Ah marks a PCX file
    uint8_t version = 0;        // format version
    uint8_t encoding = 0;       // 1 = run-length code
    uint8_t bits_per_pixel = 0; // bits of one pixel in each plane
    uint16_t x_min = 0;         // left column of the picture
    uint16_t y_min = 0;         // top line of the picture
    uint16_t x_max = 0;         // right column, inclusive
    uint16_t y_max = 0;         // bottom line, inclusive
    uint16_t h_res = 0;         // taken as the width in pixels of the screen mode
    uint16_t v_res = 0;         // taken as the height in lines of the screen mode
    std::array<uint8_t, HEADER_PALETTE_SIZE> header_palette{};
    uint8_t reserved = 0;
    int8_t plane_count = 0;      // colour planes in a scan line
    uint16_t bytes_per_line = 0; // bytes of one plane in one scan line
    uint16_t palette_info = 0;   // palette kind
    std::array<uint8_t, HEADER_FILLER_SIZE> filler{};

    bool operator==(const PcxHeader&) const = default;
};

// Reads the header record from the first 128 bytes of a picture file. Every byte pattern
// is a valid header: no field is checked here, that is up to the reader.
PcxHeader parse_header(std::span<const uint8_t, HEADER_SIZE> bytes);

// Lays the record out as the 128 bytes that start a picture file; parse_header of the result
// gives the same record back.
std::array<uint8_t, HEADER_SIZE> serialize_header(const PcxHeader& header);

} // namespace pcx
