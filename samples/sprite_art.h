// Small pixel-art sprites for the sample pictures: ships and a space bug, 16 x 16 art pixels
// each, drawn in the 16 EGA colour numbers.
#pragma once

#include <cstdint>
#include <optional>

#include "samples/canvas.h"

namespace samples {

constexpr int SPRITE_SIZE = 16; // art pixels across and down

enum class Sprite { fighter, rocket, saucer, bug };

// The colour number of art pixel (x, y), or nothing where the sprite is see-through.
std::optional<uint8_t> sprite_pixel(Sprite sprite, int x, int y);

// Draws the sprite with its top-left corner at (x, y) in scene units, each art pixel covering
// zoom x zoom scene units; see-through pixels leave the canvas as it was.
void draw_sprite(Canvas& canvas, Sprite sprite, int x, int y, int zoom);

} // namespace samples
