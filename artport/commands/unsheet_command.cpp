// artport unsheet: the cells of a sheet, laid out as `artport sheet` lays them, each as the
// sprite file `artport sprite` writes for that picture.
#include <string>
#include <vector>

#include "artport/command.h"
#include "artport/commands/commands.h"
#include "artport/commands/name_pattern.h"
#include "artport/commands/sheet_options.h"
#include "artport/views/sprite_layouts.h"
#include "artport/views/sprite_sheet.h"

namespace artport {

namespace {

struct UnsheetRequest {
    std::string sheet;
    NamePattern names;
    SpriteLayout layout;
    int gap = 0;
    int count = 0; // 0: every cell wholly on the sheet
    std::string palette_name;
};

// The side x side square of the picture at the cell's place, of the same kind as the picture.
RgbaPicture cell_of(const RgbaPicture& sheet, CellPlace at, int side) {
    RgbaPicture cell;
    cell.width = cell.height = side;
    cell.indexed = sheet.indexed;
    cell.palette = sheet.palette;
    cell.palette_alpha = sheet.palette_alpha;
    const std::size_t pixel_bytes = sheet.indexed ? 1 : 4;
    const std::vector<uint8_t>& from = sheet.indexed ? sheet.indices : sheet.rgba;
    std::vector<uint8_t>& to = sheet.indexed ? cell.indices : cell.rgba;
    for (int y = 0; y < side; ++y) {
        const std::size_t start =
            (static_cast<std::size_t>(at.y + y) * sheet.width + at.x) * pixel_bytes;
        to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(start),
                  from.begin() + static_cast<std::ptrdiff_t>(start + side * pixel_bytes));
    }
    return cell;
}

// "a 64 x 64 cell"
std::string cell_text(const SpriteLayout& layout) {
    const auto side = static_cast<uint32_t>(layout.side);
    return "a " + size_text(side, side) + " cell";
}

// The cells to cut: the first `count`, or every cell wholly on the sheet; the message
// (status 1) when the sheet holds none or fewer than asked for.
common::Result<SheetLayout, std::string> cells_to_cut(const UnsheetRequest& request,
                                                      const RgbaPicture& sheet) {
    const SheetLayout cells = cells_on(sheet.width, sheet.height, request.layout.side, request.gap);
    const std::string on_sheet =
        request.sheet + ": the sheet is " +
        size_text(static_cast<uint32_t>(sheet.width), static_cast<uint32_t>(sheet.height));
    if (cells.cells() == 0) {
        return common::fail(on_sheet + ", smaller than " + cell_text(request.layout));
    }
    if (request.count > cells.cells()) {
        const auto side = static_cast<uint32_t>(request.layout.side);
        return common::fail(on_sheet + ": it holds " + std::to_string(cells.cells()) +
                            (cells.cells() == 1 ? " cell of " : " cells of ") +
                            size_text(side, side) + " (--gap " + std::to_string(request.gap) +
                            "), not the " + std::to_string(request.count) + " of --count");
    }
    return cells;
}

// Makes every sprite file first, then writes each whole: a sheet that is unfit writes none.
int cut_sheet(const UnsheetRequest& request, std::string& err) {
    const auto palette = palette_if_named(request.palette_name);
    if (!palette) {
        return report(err, palette.error());
    }
    const auto sheet =
        load_png(request.sheet, MAX_SHEET_SIDE, MAX_SHEET_SIDE,
                 "the " + size_text(MAX_SHEET_SIDE, MAX_SHEET_SIDE) + " a sheet may be", err);
    if (!sheet) {
        return 1;
    }
    const auto cells = cells_to_cut(request, *sheet);
    if (!cells) {
        return report(err, cells.error());
    }
    const int count = request.count == 0 ? cells.value().cells() : request.count;
    std::vector<std::vector<uint8_t>> sprites;
    for (int i = 0; i < count; ++i) {
        sprites.push_back(sprite_file_of(
            request.layout, cell_of(*sheet, cells.value().place(i), request.layout.side),
            palette.value()));
    }
    for (int i = 0; i < count; ++i) {
        if (!write_whole(request.names.name_for(i + 1), sprites[static_cast<std::size_t>(i)],
                         err)) {
            return 1;
        }
    }
    return 0;
}

} // namespace

int run_unsheet(const Parsed& parsed, Output& output) {
    if (parsed.names.size() != 2) {
        return usage(output.err, "unsheet needs the sheet PNG and the name pattern of the sprites");
    }
    auto names = NamePattern::parse(parsed.names[1]);
    if (!names) {
        return usage(output.err, names.error());
    }
    const auto layout = sprite_layout_for(parsed.names[1]);
    if (!layout) {
        return usage(output.err,
                     "the name pattern " + parsed.names[1] + " must end in .spe, .sph or .spm");
    }
    std::string why;
    const auto gap = gap_option(parsed, why);
    const auto count = whole_option(parsed, "count", 1, 0, why);
    if (!gap || !count) {
        return usage(output.err, why);
    }
    const std::string palette = parsed.value("palette");
    if (!palette.empty() && layout->kind != ModeKind::byte_per_pixel) {
        return usage(output.err, "--palette is for .spm sprites only");
    }
    return cut_sheet(
        UnsheetRequest{parsed.names[0], std::move(names.value()), *layout, *gap, *count, palette},
        output.err);
}

} // namespace artport
