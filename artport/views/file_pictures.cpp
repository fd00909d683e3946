// Reads a file of any kind and draws it as the program that uses it shows it.
#include "artport/views/file_pictures.h"

#include <string_view>

#include "artport/readers/file_kind.h"
#include "artport/readers/input_file.h"
#include "artport/views/cga_view.h"
#include "artport/views/display_modes.h"
#include "artport/views/font_view.h"
#include "artport/views/pcx_views.h"
#include "artport/views/sprite_layouts.h"

namespace artport {

namespace {

// Three bytes for each of 256 colours. It is both the limit given to read_input and the least
// length accepted.
constexpr std::size_t PALETTE_FILE_BYTES = 768;
constexpr int DEFAULT_SPRITE_MODE = 14; // the sprite cutter starts in mode 14

using Outcome = common::Result<IndexedPicture, ViewFailure>;

// Status 1 blames the file; the name goes in front so that the message can be shown on its own.
common::Failure<ViewFailure> bad_file(const std::string& name, const std::string& reason) {
    return common::fail(ViewFailure{name + ": " + reason, 1});
}

// Status 2 blames the request: the same file could succeed with other options, or is simply not
// one that holds a picture.
common::Failure<ViewFailure> bad_request(const std::string& name, const std::string& reason) {
    return common::fail(ViewFailure{name + ": " + reason, 2});
}

// The mode asked for, when `keep` keeps it; the fallback when none was asked for.
template <class Keep> const DisplayMode* chosen_mode(int asked, Keep keep, int fallback) {
    // Zero means no mode was asked for. The fallback is not put to `keep`, so each caller must
    // pass one that suits the kind of file.
    if (asked == 0) {
        return find_mode(fallback);
    }
    const DisplayMode* mode = find_mode(asked);
    // Null covers both a number that names no mode and a mode that `keep` refuses; callers turn it
    // into a bad request. The null test has to come first because `keep` is given the mode itself.
    return mode != nullptr && keep(*mode) ? mode : nullptr;
}

// For PCX pictures, which have a display in each kind of mode: draw_ega for the planar ones,
// draw_twin for the others.
bool any_mode(const DisplayMode&) {
    return true;
}

// The converter shows its pictures in the EGA modes.
bool converter_mode(const DisplayMode& mode) {
    return mode.kind == ModeKind::planar;
}

} // namespace

int own_sprite_mode(std::string_view extension) {
    const auto saves_it = formats::saving(extension);
    // Mode 14 is tried before the table is searched, because the search returns the first match in
    // table order, which for a kind saved in several modes need not be 14.
    if (saves_it(*find_mode(DEFAULT_SPRITE_MODE))) {
        return DEFAULT_SPRITE_MODE;
    }
    for (const DisplayMode& mode : DISPLAY_MODES) {
        if (saves_it(mode)) {
            return mode.number;
        }
    }
    // Reached when no mode saves the extension; the caller still gets a number that find_mode
    // knows.
    return DEFAULT_SPRITE_MODE;
}

namespace {

// Mode 19's colours for a picture: the palette file asked for, which must be one; else the one
// the sprite cutter reads beside the picture, or, as there, mode 19's default colours.
common::Result<Palette, std::string> mode_19_colours(const std::string& picture,
                                                     const ViewRequest& request) {
    // A palette the user named must be readable, so its failure is passed on instead of being
    // replaced by other colours.
    if (!request.palette_name.empty()) {
        return read_palette_file(request.palette_name);
    }
    // The palette beside the picture is optional: if it cannot be read or is under 768 bytes, its
    // error is dropped and the default colours are used.
    auto beside = read_palette_file(palette_name_for(picture));
    return beside ? std::move(beside.value()) : mode_palette(*find_mode(19));
}

Outcome pcx_picture(const std::string& name, const InputFile& file, const ViewRequest& request) {
    // This must come before the header is taken, since first<HEADER_SIZE>() needs that many bytes;
    // draw_ega relies on the same check.
    if (file.bytes.size() < pcx::HEADER_SIZE) {
        return bad_file(name, "shorter than the 128-byte header of a PCX picture (" +
                                  std::to_string(file.bytes.size()) + " bytes)");
    }
    const auto header = pcx::parse_header(std::span(file.bytes).first<pcx::HEADER_SIZE>());
    const auto mode = chosen_mode(request.mode, any_mode, intended_mode(header).number);
    if (!mode) {
        return bad_request(name, "--mode must be " + mode_numbers());
    }
    // Only the byte-per-pixel mode takes colours from a file; in the others a palette asked for
    // has no effect. Settling the colours first means a bad palette fails before anything is
    // drawn.
    auto palette = mode->kind == ModeKind::byte_per_pixel
                       ? mode_19_colours(name, request)
                       : common::Result<Palette, std::string>(mode_palette(*mode));
    if (!palette) {
        return common::fail(ViewFailure{palette.error(), 1});
    }
    // Only the screen is returned, not the drawing's `lines`. A picture whose data ends early is
    // therefore still a success, with the part not reached left black.
    PictureDrawing drawing = mode->kind == ModeKind::planar ? draw_ega(*mode, file.bytes)
                                                            : draw_twin(*mode, name, file.bytes);
    // The displays leave the palette to their caller, so without this step the pixels would have
    // no colours to refer to.
    drawing.screen.palette = std::move(palette.value());
    return std::move(drawing.screen);
}

Outcome sprite_picture(const std::string& name, const InputFile& file, const ViewRequest& request) {
    const SpriteLayout layout = *sprite_layout_for(name);
    // Only a shorter file is refused. In a longer one the bytes after size_bytes are ignored, as
    // the span handed to unpack_sprite ends there.
    if (file.bytes.size() < layout.size_bytes) {
        return bad_file(name, "a " + std::string(layout.extension) + " sprite is " +
                                  std::to_string(layout.size_bytes) + " bytes, this file " +
                                  std::to_string(file.bytes.size()));
    }
    // The same test that own_sprite_mode uses decides which modes may be asked for, so a sprite is
    // shown only in a mode its kind is saved in.
    const auto mode = chosen_mode(request.mode, formats::saving(layout.extension),
                                  own_sprite_mode(layout.extension));
    if (!mode) {
        return bad_request(name, "a " + std::string(layout.extension) +
                                     " sprite is not shown in mode " +
                                     std::to_string(request.mode));
    }
    IndexedPicture picture{layout.side,
                           layout.side,
                           unpack_sprite(layout, std::span(file.bytes).first(layout.size_bytes)),
                           mode_palette(*mode),
                           mode->aspect_x,
                           mode->aspect_y};
    // The default colours set above stay unless a palette was named. Unlike a PCX picture, a
    // sprite does not pick up a palette file lying beside it, and for 16-colour sprites the name
    // is ignored.
    if (!request.palette_name.empty() && layout.kind == ModeKind::byte_per_pixel) {
        auto palette = read_palette_file(request.palette_name);
        if (!palette) {
            return common::fail(ViewFailure{palette.error(), 1});
        }
        picture.palette = std::move(palette.value());
    }
    return picture;
}

Outcome cga_picture(const std::string& name, const InputFile& file, const ViewRequest& request) {
    const auto mode = chosen_mode(request.mode, converter_mode, 13);
    if (!mode) {
        return bad_request(name, "the converter shows CGA pictures in mode " +
                                     mode_numbers(converter_mode));
    }
    // The screen comes with its 16 colours already, so no palette is set here. The drawing's
    // packed and overflow flags are not passed on.
    return std::move(draw_cga(*mode, file.bytes).screen);
}

Outcome font_picture(const std::string& name, const InputFile& file, const ViewRequest& request) {
    // Any mode at all is refused, even a valid one, because a sheet's size comes from the font and
    // not from a screen.
    if (request.mode != 0) {
        return bad_request(name, "a font is shown as a sheet of glyphs, in no display mode");
    }
    const auto font = read_pif(file.bytes);
    if (!font) {
        return bad_file(name, font.error());
    }
    auto sheet = font_sheet(font.value(), file.bytes);
    if (!sheet) {
        return bad_file(name, sheet.error());
    }
    return std::move(sheet.value());
}

} // namespace

common::Result<IndexedPicture, ViewFailure> picture_of_file(const std::string& name,
                                                            const ViewRequest& request) {
    // The name is judged before the file is opened because the kind sets how much is read.
    FileKind kind = kind_by_name(name);
    const auto file = read_input(name, read_limit(kind));
    if (!file) {
        return common::fail(ViewFailure{file.error(), 1});
    }
    // The contents are consulted only when the name settles nothing, so a known extension wins
    // over what the bytes look like.
    if (kind == FileKind::unknown) {
        kind = kind_by_content(file.value().bytes);
    }
    switch (kind) {
    case FileKind::pcx:
        return pcx_picture(name, file.value(), request);
    case FileKind::sprite:
        return sprite_picture(name, file.value(), request);
    case FileKind::cga:
        return cga_picture(name, file.value(), request);
    case FileKind::font:
        return font_picture(name, file.value(), request);
    case FileKind::palette:
        // Status 2, since the file may be perfectly good and only the wish for a picture cannot be
        // met.
        return bad_request(name, "a palette file holds no picture (artport info describes it)");
    case FileKind::unknown:
        break;
    }
    return bad_file(name, "not a kind of file artport knows (.pcx, .spe, .sph, .spm, .cga, .pif)");
}

common::Result<IndexedPicture, ViewFailure> picture_as_pcx(const std::string& name,
                                                           const ViewRequest& request) {
    // The kind is fixed as PCX without a look at the extension or contents; pcx_picture then
    // checks only that a whole header is there.
    const auto file = read_input(name, read_limit(FileKind::pcx));
    if (!file) {
        return common::fail(ViewFailure{file.error(), 1});
    }
    return pcx_picture(name, file.value(), request);
}

common::Result<std::vector<uint8_t>, std::string> read_palette_bytes(const std::string& name) {
    auto file = read_input(name, PALETTE_FILE_BYTES);
    if (!file) {
        return common::fail(file.error());
    }
    if (file.value().bytes.size() < PALETTE_FILE_BYTES) {
        return common::fail(name + ": not a palette file of 768 bytes");
    }
    return std::move(file.value().bytes);
}

common::Result<Palette, std::string> read_palette_file(const std::string& name) {
    const auto bytes = read_palette_bytes(name);
    if (!bytes) {
        return common::fail(bytes.error());
    }
    // read_palette_bytes has made sure of the 768 bytes that palette_from_dac reads without
    // checking.
    return palette_from_dac(bytes.value().data());
}

} // namespace artport
