// Cutting sprites out of the screen a picture shows, as the sprite cutter's capture does with
// the box at a position: the same square, read the same way, packed into the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "artport/picture.h"
#include "artport/views/display_modes.h"
#include "common/result.h"

namespace artport {

// The column and row of a square's top-left pixel on the screen.
struct Spot {
    int x = 0;
    int y = 0;
    auto operator<=>(const Spot&) const = default;
};

// The number the text is (a sign, digits and nothing besides), as a position or a count is
// written; nothing otherwise.
std::optional<int> whole_number(std::string_view text);

// "X,Y" as a spot: two whole numbers and a comma between them; nothing otherwise.
std::optional<Spot> spot_of(const std::string& text);

// Whether the box can put the square at `at` in the mode, or why not, naming the position and
// the largest it reaches.
common::Result<void, std::string> box_reach(const DisplayMode& mode, Spot at);

// Whether a sprite file of that name is what the mode's capture writes (any letter case
// counts), or why not, naming the extension it writes.
common::Result<void, std::string> extension_fits(const DisplayMode& mode, const std::string& name);

// The bytes the capture writes to the mode's sprite file with the square at `at`, which the
// box reaches (formats::box_reaches); screen is the mode's whole screen as its display drew it.
std::vector<uint8_t> cut_sprite(const IndexedPicture& screen, const DisplayMode& mode, Spot at);

// Whether every pixel of the square at `at` is colour 0.
bool square_is_empty(const IndexedPicture& screen, const DisplayMode& mode, Spot at);

// The squares of a grid from `first` (which the box reaches), one box apart plus gap pixels
// (gap at least 0), left to right and then top to bottom: every one wholly on the screen.
std::vector<Spot> grid_spots(const DisplayMode& mode, Spot first, int gap);

} // namespace artport
