// The capture's square read off the drawn screen and packed by the sprite file's layout.
#include "artport/cutting/sprite_cuts.h"

#include <charconv>

#include <algorithm>
#include <string_view>

#include "artport/views/sprite_layouts.h"
#include "formats/capture_square.h"

namespace artport {

namespace {

std::vector<uint8_t> square_colours(const IndexedPicture& screen, const DisplayMode& mode,
                                    Spot at) {
    const auto side = static_cast<std::size_t>(mode.box_size);
    // Sized in full beforehand, one byte a pixel, for read_square to fill through the callback.
    std::vector<uint8_t> colours(side * side);
    formats::read_square(
        at.x, at.y, mode.box_size, [&screen](int x, int y) { return screen.at(x, y); }, colours);
    return colours;
}

} // namespace

std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end must be checked to
    // refuse "12a". It skips no blanks and takes no "+", and a number too large for int sets
    // error. "-5" passes here and is left to the range checks.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Spot> spot_of(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    const auto x = whole_number(text.substr(0, comma));
    // Everything after the first comma is Y, so "1,2,3" fails on "2,3" and "1, 2" on its leading
    // blank.
    const auto y = whole_number(text.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return Spot{*x, *y};
}

common::Result<void, std::string> box_reach(const DisplayMode& mode, Spot at) {
    if (formats::box_reaches(mode, at.x, at.y)) {
        return {};
    }
    return common::fail("the box cannot reach " + std::to_string(at.x) + "," +
                        std::to_string(at.y) + " in mode " + std::to_string(mode.number) +
                        ": X is 0 to " + std::to_string(formats::largest_box_x(mode)) +
                        " and Y 0 to " + std::to_string(formats::largest_box_y(mode)));
}

common::Result<void, std::string> extension_fits(const DisplayMode& mode, const std::string& name) {
    const auto layout = sprite_layout_for(name);
    // Compares the extension of the layout found, not the name's own text, so the letter case used
    // in the name plays no part.
    if (layout && std::string_view(layout->extension) == mode.sprite.extension) {
        return {};
    }
    return common::fail(name + ": mode " + std::to_string(mode.number) + " writes " +
                        mode.sprite.extension + " sprite files");
}

std::vector<uint8_t> cut_sprite(const IndexedPicture& screen, const DisplayMode& mode, Spot at) {
    // The mode's own extension must be one sprite_layout_for knows, since the result is used
    // without a test; a mode added later needs a layout too.
    return pack_sprite(*sprite_layout_for(mode.sprite.extension), square_colours(screen, mode, at));
}

bool square_is_empty(const IndexedPicture& screen, const DisplayMode& mode, Spot at) {
    const auto colours = square_colours(screen, mode, at);
    return std::all_of(colours.begin(), colours.end(), [](uint8_t c) { return c == 0; });
}

std::vector<Spot> grid_spots(const DisplayMode& mode, Spot first, int gap) {
    // The sum is made in long long because a gap near the largest int would overflow once the box
    // is added. With a gap of 0 or more the pitch stays positive, which the loops need to end.
    const long long pitch = static_cast<long long>(mode.box_size) + gap; // a gap may be huge
    std::vector<Spot> spots;
    // The limits are the last positions the box can take, so they are included and no square is
    // cut short. With a box of 32, a gap of 1 and a first X of 0, X runs 0, 33, 66; each row
    // starts again at first.x.
    for (long long y = first.y; y <= formats::largest_box_y(mode); y += pitch) {
        for (long long x = first.x; x <= formats::largest_box_x(mode); x += pitch) {
            spots.push_back({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return spots;
}

} // namespace artport
