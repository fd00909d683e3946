// The palettes kept as bytes: the sprite cutter's palette file (.p13: 768 values of six bits)
// and the .act of 768 8-bit values, or 772 with the count of colours and a transparent colour
// after them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "artport/picture.h"
#include "artport/views/file_pictures.h"
#include "common/result.h"

namespace artport {

// Colours and what the reader has to say of them (each a line for standard error).
struct PaletteRead {
    Palette colours;
    std::vector<std::string> notes;
};

// Where the 768 values of a palette file go past the six bits the colour registers hold:
// "3 of the 768 values are above 63 (the first: colour 0 R 255)", or "" when none does.
std::string values_above_63(std::span<const uint8_t> table);

// The 256 colours of a palette file, each value v as v * 255 / 63 rounded. Values above 63 are
// taken as the sprite cutter takes them, by their low six bits, and a note says so; so does a
// note when the file is longer than the 768 bytes it reads.
PaletteRead colours_of_palette_file(const std::string& name, const DacTable& table);

// The palette file of the colours: v * 63 / 255 rounded, black after the last; the notes say
// when fewer than 256 colours are padded and which colours the six bits do not hold exactly.
std::vector<uint8_t> palette_file_of(const std::string& name, const std::string& source,
                                     const Palette& colours, std::vector<std::string>& notes);

// The .act's colours: all 256 of a 768-byte file, or as many as a 772-byte file's count says.
// `complete` is false when the file was longer than the bytes given.
common::Result<PaletteRead, std::string>
parse_act_palette(const std::string& name, std::span<const uint8_t> bytes, bool complete);

// 768 bytes for 256 colours; for fewer, 772, the count after them and no transparent colour
// (FFFFh), so that the count comes back.
std::vector<uint8_t> act_palette_bytes(const Palette& colours);

// The largest .act there is.
constexpr std::size_t ACT_BYTES_WITH_COUNT = 772;

} // namespace artport
