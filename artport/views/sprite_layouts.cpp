// The three sprite layouts by name, packed and unpacked as the sprite cutter's captures pack
// them (formats/sprite_layouts.h).
#include "artport/views/sprite_layouts.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "formats/sprite_layouts.h"

namespace artport {

namespace {

// Finds a sprite layout by the ending of a file name, and converts between one colour number a
// pixel and the bytes of that layout's file. The lookup hands out an entry of SPRITE_LAYOUTS;
// packing and unpacking each switch on its kind, so the two switches must agree for a sprite to
// survive the round trip. Results are sized from the layout and not from the input, so the spans
// passed in must fit it.
bool ends_with_case_blind(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) {
        return false;
    }
    const auto tail = name.substr(name.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
        // Just the name's character is lowered, so the ending must be in lower case already. The
        // cast matters because tolower is undefined for negative char values.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace

std::optional<SpriteLayout> sprite_layout_for(std::string_view name) {
    for (const SpriteLayout& layout : SPRITE_LAYOUTS) {
        if (ends_with_case_blind(name, layout.extension)) {
            return layout;
        }
    }
    return std::nullopt;
}

std::vector<uint8_t> pack_sprite(const SpriteLayout& layout, std::span<const uint8_t> colours) {
    std::vector<uint8_t> bytes(layout.size_bytes, 0);
    const auto side = static_cast<std::size_t>(layout.side);
    switch (layout.kind) {
    case ModeKind::planar:
        formats::pack_planes(colours, bytes);
        break;
    case ModeKind::two_colour:
        formats::pack_bits(colours, bytes);
        break;
    case ModeKind::byte_per_pixel:
        for (std::size_t r = 0; r < side; ++r) {
            const auto row = formats::byte_row(bytes, side, r);
            std::copy_n(colours.begin() + static_cast<std::ptrdiff_t>(r * side), row.size(),
                        row.begin());
        }
        break;
    }
    return bytes;
}

std::vector<uint8_t> unpack_sprite(const SpriteLayout& layout, std::span<const uint8_t> bytes) {
    const auto pixels = static_cast<std::size_t>(layout.side * layout.side);
    std::vector<uint8_t> colours(pixels, 0);
    switch (layout.kind) {
    case ModeKind::planar:
        formats::unpack_planes(bytes, colours);
        break;
    case ModeKind::two_colour:
        formats::unpack_bits(bytes, colours);
        break;
    case ModeKind::byte_per_pixel:
        // Needs at least side x side bytes in the span: 1024 for a side of 32.
        std::copy_n(bytes.begin(), pixels, colours.begin());
        break;
    }
    return colours;
}

} // namespace artport
