// Lays a sprite's colour numbers out as bytes: the sprite file's own packing read back through
// unpack_sprite, then packed again in the order the blitter asked for reads them.
#include "artport/exports/sprite_arrays.h"

#include "formats/sprite_layouts.h"

namespace artport {

namespace {

// Unpacks a sprite to one colour number a byte, then builds the picture array and, if asked, a
// mask array from those pixels. With shifts, each array holds eight copies, every one widened by
// the same 8 pixels so that all have equal size. The arrays are laid out first and measured
// afterwards, so the size defines and dimensions come from the bytes really made. Planes, rows and
// chunky differ in how the bytes are ordered and packed, and one set of functions serves picture
// and mask alike.
constexpr int SHIFTS = 8;
constexpr int PIXELS_PER_BYTE = 8;
constexpr uint8_t MASK_SET = 0xFF;

int planes_of(const SpriteLayout& sprite, ByteLayout layout) {
    // Chunky bytes hold whole colour numbers, so there is one plane whatever the sprite's kind.
    if (layout == ByteLayout::chunky) {
        return 1;
    }
    return sprite.kind == ModeKind::planar ? formats::SPRITE_PLANES : 1;
}

// The bytes of one row of one plane: bit `plane` of each colour, the leftmost in bit 7.
void pack_row(const Pixels& pixels, int row, int plane, std::vector<uint8_t>& out) {
    // Row `row` starts after row * width colours, as the pixels are stored without padding.
    const uint8_t* colours = pixels.colours.data() + static_cast<std::size_t>(row) * pixels.width;
    for (int x = 0; x < pixels.width; x += PIXELS_PER_BYTE) {
        uint8_t byte = 0;
        for (int bit = 0; bit < PIXELS_PER_BYTE && x + bit < pixels.width; ++bit) {
            // A leftmost pixel of colour 5 (binary 101) gives 0x80 in planes 0 and 2 and nothing
            // in plane 1. If the width is no multiple of 8, the last byte's spare low bits stay 0.
            byte |= static_cast<uint8_t>(((colours[x + bit] >> plane) & 1) << (7 - bit));
        }
        out.push_back(byte);
    }
}

std::string plane_text(int planes) {
    return planes == 1 ? "" : ", planes 0 to " + std::to_string(planes - 1);
}

std::vector<Block> in_planes(const Pixels& pixels, int planes, const std::string& what) {
    std::vector<Block> blocks;
    // Rounded up to match the bytes pack_row makes: 20 pixels take 3 bytes.
    const int bytes_per_row = (pixels.width + PIXELS_PER_BYTE - 1) / PIXELS_PER_BYTE;
    for (int plane = 0; plane < planes; ++plane) {
        Block block{what + (planes == 1 ? "" : ", plane " + std::to_string(plane)) + ": " +
                        std::to_string(pixels.height) + " rows of " +
                        std::to_string(bytes_per_row) + " bytes",
                    {}};
        // The plane is the outer loop, so all rows of plane 0 come before the first row of plane
        // 1.
        for (int row = 0; row < pixels.height; ++row) {
            pack_row(pixels, row, plane, block.bytes);
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::vector<Block> in_rows(const Pixels& pixels, int planes, const std::string& what) {
    std::vector<Block> blocks;
    for (int row = 0; row < pixels.height; ++row) {
        Block block{what + ", row " + std::to_string(row) + plane_text(planes), {}};
        // Here a row's planes lie side by side. With one plane the bytes equal those of in_planes
        // and only the blocks differ.
        for (int plane = 0; plane < planes; ++plane) {
            pack_row(pixels, row, plane, block.bytes);
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::vector<Block> chunky(const Pixels& pixels, const std::string& what) {
    std::vector<Block> blocks;
    for (int row = 0; row < pixels.height; ++row) {
        // The pixels already have one colour number a byte, so a row is copied as it is.
        const auto first = pixels.colours.begin() + static_cast<std::ptrdiff_t>(row) * pixels.width;
        blocks.push_back(Block{what + ", row " + std::to_string(row) + ": " +
                                   std::to_string(pixels.width) + " pixels",
                               {first, first + pixels.width}});
    }
    return blocks;
}

std::string name_of(ByteLayout layout) {
    return layout == ByteLayout::planes ? "planes" : layout == ByteLayout::rows ? "rows" : "chunky";
}

// The pixels as laid out for one array: the picture itself, or its mask.
std::vector<Block> copy_of(const Pixels& pixels, int planes, ByteLayout layout, bool mask,
                           const std::string& what) {
    // The mask takes one plane because its values are 0xFF or 0: bit 0 alone tells them apart in a
    // packed layout, and chunky keeps the full byte.
    return mask ? lay_out(transparency_mask(pixels), 1, layout, what)
                : lay_out(pixels, planes, layout, what);
}

// One array of the pixels (or eight, moved right 0 to 7 pixels, with shifts). A moved copy's
// mask is the mask of the moved picture: the pixels it is moved into are colour 0, so the
// mask is set there and an AND leaves the screen under them as it was.
DataArray array_of(const Pixels& pixels, int planes, const SpriteExport& request, bool mask) {
    const std::string what = mask ? "mask (set where the pixel is colour 0)" : "picture";
    DataArray array;
    // Gives "", "_mask", "_shifted" or "_shifted_mask", so the picture and its mask never share a
    // name.
    array.suffix = std::string(request.shifts ? "_shifted" : "") + (mask ? "_mask" : "");
    if (!request.shifts) {
        array.groups.push_back(copy_of(pixels, planes, request.layout, mask, what));
        return array;
    }
    for (int by = 0; by < SHIFTS; ++by) {
        array.group_names.push_back("moved right " + std::to_string(by) + " pixels");
        // The move comes before copy_of makes the mask, so the columns added at the sides are
        // masked as colour 0 too.
        array.groups.push_back(
            copy_of(moved_right(pixels, by), planes, request.layout, mask, what));
    }
    return array;
}

// The defines of the sizes, and each array's dimensions named by them.
void name_sizes(bool shifts, Export& exported) {
    // Indexed by the array's place: the picture is first and the mask, if there is one, second.
    const char* size_names[][2] = {{"SIZE", "COPY_SIZE"}, {"MASK_SIZE", "MASK_COPY_SIZE"}};
    if (shifts) {
        exported.defines.push_back({"SHIFTS", SHIFTS});
    }
    for (std::size_t i = 0; i < exported.arrays.size(); ++i) {
        DataArray& array = exported.arrays[i];
        // The first copy stands for all, as moved_right gives each the same width. A 16-pixel mask
        // with shifts, packed in bits, has copies of 3 * 16 = 48 bytes and a MASK_SIZE of 384.
        const std::size_t copy = group_size(array.groups.front());
        exported.defines.push_back({size_names[i][0], copy * array.groups.size()});
        if (shifts) {
            exported.defines.push_back({size_names[i][1], copy});
            // Outermost first: eight copies, then the bytes of one.
            array.dimensions = {"SHIFTS", size_names[i][1]};
        } else {
            array.dimensions = {size_names[i][0]};
        }
    }
}

} // namespace

std::optional<ByteLayout> byte_layout_named(const std::string& name) {
    for (const ByteLayout layout : {ByteLayout::planes, ByteLayout::rows, ByteLayout::chunky}) {
        if (name == name_of(layout)) {
            return layout;
        }
    }
    return std::nullopt;
}

ByteLayout own_byte_layout(const SpriteLayout& sprite) {
    // The layout nearest the sprite's kind: whole bytes for one byte a pixel, otherwise planes.
    return sprite.kind == ModeKind::byte_per_pixel ? ByteLayout::chunky : ByteLayout::planes;
}

bool layout_fits(const SpriteLayout& sprite, ByteLayout layout) {
    // A byte-per-pixel sprite goes out only as chunky; the other kinds can take all three layouts.
    return sprite.kind != ModeKind::byte_per_pixel || layout == ByteLayout::chunky;
}

// Needs `by` from 0 to 8, or pixels would run into the next row. The width grows by 8 whatever the
// move: at width 16 and `by` 7, the last pixel goes from column 15 to 22 of 24.
Pixels moved_right(const Pixels& pixels, int by) {
    Pixels moved{pixels.width + SHIFTS, pixels.height, {}};
    moved.colours.assign(static_cast<std::size_t>(moved.width) * moved.height, 0);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            moved.colours[static_cast<std::size_t>(y) * moved.width + x + by] =
                pixels.colours[static_cast<std::size_t>(y) * pixels.width + x];
        }
    }
    return moved;
}

Pixels transparency_mask(const Pixels& pixels) {
    Pixels mask = pixels;
    for (uint8_t& colour : mask.colours) {
        // Colour 0 is the transparent one, so it becomes 0xFF and all other colours become 0.
        colour = colour == 0 ? MASK_SET : 0;
    }
    return mask;
}

std::vector<Block> lay_out(const Pixels& pixels, int planes, ByteLayout layout,
                           const std::string& what) {
    switch (layout) {
    case ByteLayout::planes:
        return in_planes(pixels, planes, what);
    case ByteLayout::rows:
        return in_rows(pixels, planes, what);
    case ByteLayout::chunky:
        break;
    }
    // chunky takes no plane count, since each byte holds the whole colour.
    return chunky(pixels, what);
}

Export sprite_export(const SpriteLayout& sprite, std::span<const uint8_t> bytes,
                     const SpriteExport& request) {
    const Pixels pixels{sprite.side, sprite.side, unpack_sprite(sprite, bytes)};
    const int planes = planes_of(sprite, request.layout);
    Export exported;
    exported.arrays.push_back(array_of(pixels, planes, request, false));
    if (request.mask) {
        // One plane of mask bits serves every plane: the blitter ANDs it into each.
        exported.arrays.push_back(array_of(pixels, planes, request, true));
    }
    // BYTES_PER_ROW describes a widened copy while WIDTH stays the sprite's own. With a side of 16
    // and shifts, WIDTH is 16 and BYTES_PER_ROW is 3, or 24 in chunky.
    const auto row_pixels = static_cast<std::size_t>(sprite.side + (request.shifts ? SHIFTS : 0));
    const std::size_t bytes_per_row =
        request.layout == ByteLayout::chunky ? row_pixels : row_pixels / PIXELS_PER_BYTE;
    // This assignment replaces the whole list, so name_sizes, which appends to it and measures the
    // arrays, has to come after.
    exported.defines = {{"WIDTH", static_cast<std::size_t>(sprite.side)},
                        {"HEIGHT", static_cast<std::size_t>(sprite.side)},
                        {"PLANES", static_cast<std::size_t>(planes)},
                        {"BYTES_PER_ROW", bytes_per_row}};
    name_sizes(request.shifts, exported);
    return exported;
}

} // namespace artport
