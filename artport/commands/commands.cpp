// The three commands that write files, each read, convert, write whole.
#include "artport/commands/commands.h"

#include <algorithm>
#include <optional>
#include <span>

#include "artport/colours/colour_fates.h"
#include "artport/commands/mapping_report.h"
#include "artport/readers/input_file.h"
#include "artport/readers/png_reader.h"
#include "artport/views/display_colours.h"
#include "artport/views/display_modes.h"
#include "artport/views/file_pictures.h"
#include "artport/views/sprite_layouts.h"
#include "artport/writers/pcx_writer.h"
#include "artport/writers/png_writer.h"
#include "artport/writers/preview_png.h"
#include "files/file_writer.h"

namespace artport {

namespace {

constexpr std::size_t PNG_READ_LIMIT = 64u << 20;

// No screen at 4:3 is larger than the largest the bound is made of.
constexpr bool every_screen_fits() {
    for (const DisplayMode& mode : DISPLAY_MODES) {
        if (mode.width > LARGEST_SCREEN_WIDTH ||
            mode.height * mode.aspect_x / mode.aspect_y > LARGEST_SCREEN_HEIGHT) {
            return false;
        }
    }
    return true;
}
static_assert(every_screen_fits());

} // namespace

std::string size_text(uint32_t width, uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::optional<RgbaPicture> load_png(const std::string& name, int max_width, int max_height,
                                    const std::string& limit_text, std::string& err) {
    const auto file = read_input(name, PNG_READ_LIMIT);
    if (!file) {
        report(err, file.error());
        return std::nullopt;
    }
    auto picture = read_png(file.value().bytes, max_width, max_height);
    if (!picture) {
        const PngFault& fault = picture.error();
        report(err, name + ": " +
                        (fault.kind == PngFault::Kind::too_large
                             ? "the PNG is " + size_text(fault.width, fault.height) +
                                   ", larger than " + limit_text
                             : fault.reason));
        return std::nullopt;
    }
    return std::move(picture.value());
}

namespace {

struct Size {
    std::size_t width;
    std::size_t height;
};

// The size of the picture with each pixel `scale` times across and down, and with aspect its
// lines repeated so that it has the 4:3 shape the display gave it.
Size enlarged_size(const IndexedPicture& picture, int scale, bool aspect) {
    const auto width = static_cast<std::size_t>(picture.width) * scale;
    auto height = static_cast<std::size_t>(picture.height) * scale;
    if (aspect) {
        height = (height * picture.aspect_x + picture.aspect_y / 2) / picture.aspect_y;
    }
    return {width, height};
}

// The refusal of a PNG past MAX_PNG_PIXELS, naming the bound and what it is made of.
std::string too_large(const std::string& name, Size size, int scale) {
    return name + ": the PNG would be " + std::to_string(size.width) + " x " +
           std::to_string(size.height) + " at --scale " + std::to_string(scale) +
           ", more than the " + std::to_string(MAX_PNG_PIXELS) + " pixels artport writes (the " +
           std::to_string(LARGEST_SCREEN_WIDTH) + " x " + std::to_string(LARGEST_SCREEN_HEIGHT) +
           " screen at --scale " + std::to_string(MAX_SCALE) + ")";
}

// The picture enlarged as enlarged_size() says, no larger than MAX_PNG_PIXELS.
IndexedPicture enlarged(const IndexedPicture& picture, int scale, bool aspect) {
    const Size size = enlarged_size(picture, scale, aspect);
    IndexedPicture out = picture;
    out.width = static_cast<int>(size.width);
    out.height = static_cast<int>(size.height);
    if (aspect) {
        out.aspect_x = out.aspect_y = 1;
    }
    out.pixels.resize(size.width * size.height);
    for (int y = 0; y < out.height; ++y) {
        const int from_y =
            static_cast<int>(static_cast<long long>(y) * picture.height / out.height);
        for (int x = 0; x < out.width; ++x) {
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = picture.at(x / scale, from_y);
        }
    }
    return out;
}

} // namespace

bool writes_palette_file(const DisplayMode& mode) {
    return mode.kind == ModeKind::byte_per_pixel;
}

namespace {

// The game's palette file as the sprite cutter will load it: its 768 bytes, to be written
// beside the picture unchanged, and their colours. A file that cannot be read or is short is
// refused as any input is; so is one with values above 63 (saved with 8-bit values), which
// would show other colours than its maker meant, the colour registers keeping the low 6 bits.
struct GamePalette {
    std::vector<uint8_t> bytes;
    Palette colours;
};

std::optional<GamePalette> game_palette(const std::string& name, std::string& err, int& status) {
    auto table = read_dac_table(name);
    if (!table) {
        status = report(err, table.error());
        return std::nullopt;
    }
    const auto& b = table.value().values;
    if (std::any_of(b.begin(), b.end(), [](uint8_t v) { return v > 63; })) {
        status = report(err, name + ": " + EIGHT_BIT_PALETTE);
        return std::nullopt;
    }
    GamePalette game{std::move(table.value().values), {}};
    game.colours = palette_from_dac(game.bytes.data());
    return game;
}

} // namespace

int make_pcx(const PcxRequest& request, std::string& err) {
    const DisplayMode mode = *find_mode(request.mode);
    std::optional<GamePalette> game;
    if (!request.palette_name.empty()) {
        int status = 0;
        game = game_palette(request.palette_name, err, status);
        if (!game) {
            return status;
        }
    }
    const auto picture = load_png(request.picture, mode.width, mode.height,
                                  "the mode " + std::to_string(mode.number) + " screen of " +
                                      size_text(mode.width, mode.height),
                                  err);
    if (!picture) {
        return 1;
    }
    const ColourChoice choice{request.dither, game ? &game->colours : nullptr,
                              request.keep_distinct};
    const auto screen = put_on_screen(*picture, mode, choice);
    if (!screen) {
        return report(err, request.picture + ": " + screen.error());
    }
    const ScreenPicture& shown = screen.value();
    const auto file = pcx_file(mode, shown.colours, shown.palette);
    if (!write_whole(request.output, file, err)) {
        return 1;
    }
    if (writes_palette_file(mode) &&
        !write_whole(palette_name_for(request.output),
                     game ? game->bytes : palette_file(shown.palette), err)) {
        return 1;
    }
    if (!request.preview.empty()) {
        const auto preview = preview_png(*picture, shown, mode);
        if (!preview) {
            return report(err, request.preview + ": " + preview.error());
        }
        if (!write_whole(request.preview, preview.value(), err)) {
            return 1;
        }
    }
    if (shown.fixed) {
        const ColourFates fates =
            colour_fates(*picture, shown.colours, mode.width, shown.palette, MOST_COLOURS_LISTED);
        err += mapping_report(request.output, fates, mode, shown.palette);
    }
    return 0;
}

namespace {

// An indexed PNG whose palette holds, at every colour number it uses, the colour the palette
// file gives that number (as the colour registers hold it).
bool palette_agrees(const RgbaPicture& picture, const Palette& palette) {
    for (const uint8_t index : picture.indices) {
        const Rgb c = picture.palette[index];
        const Rgb held{dac_to_8bit(dac_from_8bit(c.r)), dac_to_8bit(dac_from_8bit(c.g)),
                       dac_to_8bit(dac_from_8bit(c.b))};
        if (index >= palette.size() || palette[index] != held) {
            return false;
        }
    }
    return true;
}

// A .spm sprite's colour numbers: an indexed PNG keeps its own (unless a palette file is given
// that does not agree with it); any other picture is matched to the palette file's colours,
// or to mode 19's default colours.
std::vector<uint8_t> mode_19_numbers(const RgbaPicture& picture,
                                     const std::optional<Palette>& palette) {
    if (picture.indexed && (!palette || palette_agrees(picture, *palette))) {
        std::vector<uint8_t> numbers = picture.indices;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            numbers[i] = picture.opaque(i) ? numbers[i] : 0;
        }
        return numbers;
    }
    return match_pixels(picture, palette.value_or(mode_palette(*find_mode(19))));
}

} // namespace

common::Result<std::optional<Palette>, std::string> palette_if_named(const std::string& name) {
    if (name.empty()) {
        return std::optional<Palette>();
    }
    auto read = read_palette_file(name);
    if (!read) {
        return common::fail(read.error());
    }
    return std::optional<Palette>(std::move(read.value()));
}

std::vector<uint8_t> sprite_file_of(const SpriteLayout& layout, const RgbaPicture& picture,
                                    const std::optional<Palette>& palette) {
    const std::vector<uint8_t> colours =
        layout.kind == ModeKind::byte_per_pixel
            ? mode_19_numbers(picture, palette)
            : match_pixels(picture,
                           mode_palette(*find_mode(layout.kind == ModeKind::planar ? 16 : 17)));
    return pack_sprite(layout, colours);
}

int make_sprite(const SpriteRequest& request, std::string& err) {
    const SpriteLayout layout = *sprite_layout_for(request.output);
    const auto side = static_cast<uint32_t>(layout.side);
    const std::string wanted =
        "a " + std::string(layout.extension) + " sprite of " + size_text(side, side);
    const auto picture = load_png(request.picture, layout.side, layout.side, wanted, err);
    if (!picture) {
        return 1;
    }
    if (picture->width != layout.side || picture->height != layout.side) {
        return report(err, request.picture + ": the PNG is " +
                               size_text(static_cast<uint32_t>(picture->width),
                                         static_cast<uint32_t>(picture->height)) +
                               ", not " + wanted);
    }
    const auto palette = palette_if_named(request.palette_name);
    if (!palette) {
        return report(err, palette.error());
    }
    return write_whole(request.output, sprite_file_of(layout, *picture, palette.value()), err) ? 0
                                                                                               : 1;
}

int make_png(const PngRequest& request, std::string& err) {
    const auto picture = picture_of_file(
        request.input, ViewRequest{request.mode, request.palette_name, request.labels});
    if (!picture) {
        return report(err, picture.error().message, picture.error().status);
    }
    const IndexedPicture& p = picture.value();
    if (const Size size = enlarged_size(p, request.scale, request.aspect);
        size.width * size.height > MAX_PNG_PIXELS) {
        return report(err, too_large(request.input, size, request.scale), 2);
    }
    const auto png = encode_png(enlarged(p, request.scale, request.aspect));
    if (!png) {
        return report(err, request.output + ": " + png.error());
    }
    return write_whole(request.output, png.value(), err) ? 0 : 1;
}

} // namespace artport
