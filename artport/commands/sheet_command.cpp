// artport sheet: sprite files laid out as one indexed PNG, in the exact colours the display
// showed them in, to be edited as one picture and cut up again by `artport unsheet`.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "artport/command.h"
#include "artport/commands/commands.h"
#include "artport/commands/sheet_options.h"
#include "artport/readers/input_file.h"
#include "artport/views/display_modes.h"
#include "artport/views/file_pictures.h"
#include "artport/views/sprite_layouts.h"
#include "artport/views/sprite_sheet.h"
#include "artport/writers/png_writer.h"

namespace artport {

namespace {

struct SheetRequest {
    std::vector<std::string> sprites;
    std::string sheet;
    std::string index; // empty: no index
    SpriteLayout layout;
    const DisplayMode* mode = nullptr; // whose colours (all but .spm) and pixel aspect
    SheetLayout cells;
    std::string palette_name;
};

bool ends_in_png(const std::string& name) {
    std::string tail = name.size() < 4 ? name : name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".png";
}

// The one kind of every sprite named, or the message (status 1) of the first that is not.
common::Result<SpriteLayout, std::string> kind_of_all(const std::vector<std::string>& sprites) {
    const auto first = sprite_layout_for(sprites.front());
    for (const std::string& name : sprites) {
        const auto layout = sprite_layout_for(name);
        if (!layout) {
            return common::fail(name + ": not a sprite file (.spe, .sph or .spm)");
        }
        if (std::string(layout->extension) != first->extension) {
            return common::fail(name + ": a " + layout->extension + " sprite, but " +
                                sprites.front() + " is a " + first->extension +
                                " sprite: the sprites of one sheet are of one kind");
        }
    }
    return *first;
}

// The mode whose colours and pixel aspect the sheet has: --mode, when it saves sprites of
// this kind, else the mode `artport png` shows them in.
const DisplayMode* sheet_mode(const SpriteLayout& layout, int asked, std::string& why) {
    const auto saves_it = formats::saving(layout.extension);
    if (asked == 0) {
        return find_mode(own_sprite_mode(layout.extension));
    }
    if (!saves_it(*find_mode(asked))) {
        why = std::string("a ") + layout.extension + " sprite is shown in mode " +
              formats::mode_numbers(saves_it) + ", not " + std::to_string(asked);
        return nullptr;
    }
    return find_mode(asked);
}

// A sprite file's bytes, which must be exactly the size of its kind: a longer file would
// lose its tail on the way back.
common::Result<std::vector<uint8_t>, std::string> read_sprite(const std::string& name,
                                                              const SpriteLayout& layout) {
    const auto file = read_input(name, layout.size_bytes + 1);
    if (!file) {
        return common::fail(file.error());
    }
    const std::size_t size = file.value().bytes.size();
    if (size != layout.size_bytes) {
        return common::fail(name + ": a " + layout.extension + " sprite is " +
                            std::to_string(layout.size_bytes) + " bytes, this file " +
                            (size > layout.size_bytes ? "more" : std::to_string(size)));
    }
    return file.value().bytes;
}

// The colours of .spm sprites without --palette: those of the palette files beside them,
// which must agree where there are several, else mode 19's default colours.
common::Result<Palette, std::string> colours_beside_all(const std::vector<std::string>& sprites) {
    std::optional<ColoursBeside> found;
    for (const std::string& sprite : sprites) {
        ColoursBeside beside = colours_beside(sprite);
        if (beside.file.empty()) {
            continue;
        }
        if (found && found->colours != beside.colours) {
            return common::fail(beside.file + ": its colours differ from those of " + found->file +
                                ", both beside sprites of the sheet: --palette chooses one");
        }
        found = std::move(beside);
    }
    return found ? found->colours : mode_palette(*find_mode(19));
}

// The sheet's palette: the display's colours, or for .spm FILE.p13's, else those beside the
// sprites.
common::Result<Palette, std::string> sheet_palette(const SheetRequest& request) {
    if (request.layout.kind != ModeKind::byte_per_pixel) {
        return mode_palette(*request.mode);
    }
    auto named = palette_if_named(request.palette_name);
    if (!named) {
        return common::fail(named.error());
    }
    if (named.value()) {
        return *named.value();
    }
    return colours_beside_all(request.sprites);
}

// Each sprite's colour numbers copied into its cell; the gaps are colour 0.
void place_sprite(const SheetLayout& cells, int index, const std::vector<uint8_t>& colours,
                  IndexedPicture& sheet) {
    const CellPlace at = cells.place(index);
    for (int y = 0; y < cells.side; ++y) {
        const auto row = colours.begin() + static_cast<std::ptrdiff_t>(y) * cells.side;
        std::copy(row, row + cells.side,
                  sheet.pixels.begin() + static_cast<std::ptrdiff_t>(at.y + y) * sheet.width +
                      at.x);
    }
}

// "NAME X Y WIDTH HEIGHT", a line a cell: the four numbers last, so that a name holding
// spaces still reads.
std::string index_text(const SheetRequest& request) {
    std::string text;
    for (std::size_t i = 0; i < request.sprites.size(); ++i) {
        const CellPlace at = request.cells.place(static_cast<int>(i));
        const std::string side = std::to_string(request.cells.side);
        text += request.sprites[i] + ' ' + std::to_string(at.x) + ' ' + std::to_string(at.y) + ' ' +
                side + ' ' + side + '\n';
    }
    return text;
}

// Reads every sprite, then writes the sheet and its index; nothing is written when a sprite
// cannot be read or is unfit.
int make_sheet(const SheetRequest& request, std::string& err) {
    const auto palette = sheet_palette(request);
    if (!palette) {
        return report(err, palette.error());
    }
    IndexedPicture sheet{request.cells.width(), request.cells.height(), {},
                         palette.value(),       request.mode->aspect_x, request.mode->aspect_y};
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, 0);
    for (std::size_t i = 0; i < request.sprites.size(); ++i) {
        const auto bytes = read_sprite(request.sprites[i], request.layout);
        if (!bytes) {
            return report(err, bytes.error());
        }
        place_sprite(request.cells, static_cast<int>(i),
                     unpack_sprite(request.layout, bytes.value()), sheet);
    }
    const auto png = encode_png(sheet);
    if (!png) {
        return report(err, request.sheet + ": " + png.error());
    }
    const std::string index = index_text(request);
    if (!write_whole(request.sheet, png.value(), err)) {
        return 1;
    }
    const auto* text = reinterpret_cast<const uint8_t*>(index.data());
    return request.index.empty() || write_whole(request.index, {text, index.size()}, err) ? 0 : 1;
}

} // namespace

int run_sheet(const Parsed& parsed, Output& output) {
    if (parsed.names.size() < 2) {
        return usage(output.err, "sheet needs the sprite files and the PNG to write");
    }
    SheetRequest request;
    request.sprites.assign(parsed.names.begin(), parsed.names.end() - 1);
    request.sheet = parsed.names.back();
    request.index = parsed.value("index");
    request.palette_name = parsed.value("palette");
    if (!ends_in_png(request.sheet)) {
        return usage(output.err, "the sheet " + request.sheet + " must end in .png");
    }
    // The index is text: a name of a sprite or a PNG is a slip that would write over one.
    if (!request.index.empty() &&
        (ends_in_png(request.index) || sprite_layout_for(request.index))) {
        return usage(output.err,
                     "the index " + request.index + " is to be a text file, not a sprite or a PNG");
    }
    std::string why;
    const auto columns = whole_option(parsed, "columns", 1, 0, why);
    const auto gap = gap_option(parsed, why);
    const auto mode = mode_option(parsed, ModeNeed::optional, why);
    if (!columns || !gap || !mode) {
        return usage(output.err, why);
    }
    const auto kind = kind_of_all(request.sprites);
    if (!kind) {
        return report(output.err, kind.error());
    }
    request.layout = kind.value();
    request.mode = sheet_mode(request.layout, *mode, why);
    if (request.mode == nullptr) {
        return usage(output.err, why);
    }
    if (!request.palette_name.empty() && request.layout.kind != ModeKind::byte_per_pixel) {
        return usage(output.err, "--palette is for .spm sprites only");
    }
    const auto cells =
        sheet_of(static_cast<int>(request.sprites.size()), request.layout.side, *gap, *columns);
    if (!cells) {
        return usage(output.err, request.sheet + ": " + cells.error());
    }
    request.cells = cells.value();
    return make_sheet(request, output.err);
}

} // namespace artport
