// A sprite's pixels as the arrays a game program blits from: in planes (each bit plane whole),
// in rows (each row's planes one after the other), or chunky (a byte a pixel); with a mask set
// where the pixel is colour 0, and as eight copies moved right by 0 to 7 pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "artport/exports/export_model.h"
#include "artport/views/sprite_layouts.h"

namespace artport {

enum class ByteLayout { planes, rows, chunky };

// "planes", "rows", "chunky" as the layout, or nothing.
std::optional<ByteLayout> byte_layout_named(const std::string& name);

// The layout a sprite of that kind is written in when none is asked for: its file's own.
ByteLayout own_byte_layout(const SpriteLayout& sprite);

// Whether the kind can be written in the layout: a .spm sprite only chunky.
bool layout_fits(const SpriteLayout& sprite, ByteLayout layout);

struct SpriteExport {
    ByteLayout layout = ByteLayout::planes;
    bool mask = false;
    bool shifts = false; // planes and rows only
};

// Colour numbers of a picture, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> colours;
};

// The pixels moved right by `by` (0 to 7) into rows 8 pixels wider, colour 0 around them.
Pixels moved_right(const Pixels& pixels, int by);

// FFh where the pixel is colour 0, 00h elsewhere: the mask as chunky bytes and, in its bit 0,
// as one plane of bits.
Pixels transparency_mask(const Pixels& pixels);

// The pixels' bytes in the layout, `planes` bit planes (bit k of each colour in plane k) for
// planes and rows, eight pixels a byte with the first in bit 7; the blocks named after `what`.
std::vector<Block> lay_out(const Pixels& pixels, int planes, ByteLayout layout,
                           const std::string& what);

// The export of the sprite file's bytes (exactly sprite.size_bytes of them).
Export sprite_export(const SpriteLayout& sprite, std::span<const uint8_t> bytes,
                     const SpriteExport& request);

} // namespace artport
