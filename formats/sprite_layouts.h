// How a captured square is laid out in the three kinds of sprite file (.spe, .sph, .spm),
// which hold nothing but the square's pixels. The selections read the square through the
// machine and pack it here; artport packs a picture and unpacks a file the same way. The
// pixels are the square's colour numbers in reading order: the top row left to right first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace formats {

// Four bit planes (.spe, modes 13, 14 and 16): a 64 x 64 square, plane k (bit k of each colour
// number) at byte 512 k, eight pixels a byte with the first in bit 7.
constexpr std::size_t SPRITE_PLANE_BYTES = 512;
constexpr int SPRITE_PLANES = 4;

// Clears bytes (at least 4 x 512 of them) and packs the first 4096 colours into its planes;
// bits of a colour above bit 3 are dropped.
void pack_planes(std::span<const uint8_t> colours, std::span<uint8_t> bytes);

// The colours (up to 4096) of the planes in bytes (at least 4 x 512 of them).
void unpack_planes(std::span<const uint8_t> bytes, std::span<uint8_t> colours);

// One bit a pixel (.sph, mode 17): bit 0 of each colour, eight pixels a byte with the first in
// bit 7 and no gap at the row ends. Each byte is cleared when the packing reaches it, and so is
// the one after the last full byte; bytes the square does not reach keep what they held, and
// nothing is written beyond bytes.
void pack_bits(std::span<const uint8_t> colours, std::span<uint8_t> bytes);

// The colours, 0 or 1, of the first colours.size() pixels packed one bit a pixel in bytes
// (which holds at least that many bits).
void unpack_bits(std::span<const uint8_t> bytes, std::span<uint8_t> colours);

// One byte a pixel (.spm, mode 19): row r of a square of side s is bytes s r to s r + s - 1.
// The row's place in bytes, cut short at its end: empty when it begins beyond it.
std::span<uint8_t> byte_row(std::span<uint8_t> bytes, std::size_t side, std::size_t row);

} // namespace formats
