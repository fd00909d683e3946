// artport export: a sprite file, a palette file or a font as a C header, a nasm or gas include,
// or its bytes alone. Everything the command line alone decides is checked here, before the
// file is read.
#include <optional>
#include <string>

#include "artport/command.h"
#include "artport/exports/export_file.h"
#include "artport/readers/file_kind.h"

namespace artport {

namespace {

// Turns the parsed command line into one ExportRequest and hands it to make_export once the checks
// here have passed. run_export settles the source kind first, then the language, the name, and
// last the sprite options. The helpers answer with an empty optional to refuse, and those that
// take why leave the message for usage there. The order matters: sprite_options dereferences the
// layout looked up by the input's name, so it runs only after source_of has called that name a
// sprite.
std::optional<ExportSource> source_of(const std::string& name) {
    switch (kind_by_name(name)) {
    case FileKind::sprite:
        return ExportSource::sprite;
    case FileKind::palette:
        return ExportSource::palette;
    case FileKind::font:
        return ExportSource::font;
    default:
        return std::nullopt;
    }
}

// The language --lang names, else the one the output's extension stands for.
std::optional<Language> language_of(const Parsed& parsed, std::string& why) {
    // --lang wins without a look at the extension, so an output ending in .h with --lang nasm is
    // nasm. Both branches fill why even when they succeed; the caller reads it only when the
    // result is empty.
    if (parsed.has("lang")) {
        const auto named = language_named(parsed.value("lang"));
        why = "--lang " + parsed.value("lang") + " is not c, nasm, gas or bin";
        return named;
    }
    const auto by_extension = language_for(parsed.names[1]);
    why = "the output " + parsed.names[1] +
          " must end in .h, .c, .inc, .asm, .s, .S or .bin, or --lang must name its language";
    return by_extension;
}

std::optional<std::string> name_of(const Parsed& parsed, std::string& why) {
    // A given name and one derived from the input's file name pass the same test below; only the
    // message differs, as a derived name can be mended only by giving --name.
    const std::string name =
        parsed.has("name") ? parsed.value("name") : identifier_for(parsed.names[0]);
    if (!is_identifier(name)) {
        why = parsed.has("name") ? "--name " + name +
                                       " is not an identifier (a letter or _, then letters, "
                                       "digits and _)"
                                 : "the file " + parsed.names[0] +
                                       " gives no identifier: name the arrays with --name";
        return std::nullopt;
    }
    return name;
}

// The sprite's layout, mask and shifts, as far as its kind takes them.
std::optional<SpriteExport> sprite_options(const Parsed& parsed, std::string& why) {
    const SpriteLayout sprite = *sprite_layout_for(parsed.names[0]);
    // The sprite's own layout stands unless --layout replaces it below, so the later checks always
    // see the layout that will be used.
    SpriteExport options{own_byte_layout(sprite), parsed.has("mask"), parsed.has("shifts")};
    if (parsed.has("layout")) {
        const auto layout = byte_layout_named(parsed.value("layout"));
        if (!layout) {
            why = "--layout " + parsed.value("layout") + " is not planes, rows or chunky";
            return std::nullopt;
        }
        options.layout = *layout;
    }
    if (!layout_fits(sprite, options.layout)) {
        why = "a " + std::string(sprite.extension) +
              " sprite is a byte a pixel: its only layout is chunky";
        return std::nullopt;
    }
    // Tested on the final layout: a byte-a-pixel sprite, whose only layout is chunky, is refused
    // --shifts even when --layout is not given.
    if (options.shifts && options.layout == ByteLayout::chunky) {
        why = "--shifts is for the planes and rows layouts, not chunky";
        return std::nullopt;
    }
    return options;
}

// Why the options do not fit a file that is not a sprite, or nothing.
std::optional<std::string> sprite_only(const Parsed& parsed) {
    // The first option found in this order is the one reported: with both --mask and --shifts
    // given, the message names --mask.
    for (const char* option : {"layout", "mask", "shifts"}) {
        if (parsed.has(option)) {
            return "--" + std::string(option) + " is for sprite files only";
        }
    }
    return std::nullopt;
}

} // namespace

int run_export(const Parsed& parsed, Output& output) {
    if (parsed.names.size() != 2) {
        return usage(output.err, "export needs a file and the file to write");
    }
    ExportRequest request;
    request.input = parsed.names[0];
    request.output = parsed.names[1];
    const auto source = source_of(request.input);
    if (!source) {
        return usage(output.err, "export takes a sprite file (.spe, .sph, .spm), a .p13 palette "
                                 "file or a .PIF font, not " +
                                     request.input);
    }
    request.source = *source;
    std::string why;
    const auto language = language_of(parsed, why);
    // name_of is skipped without a language, so why still holds the language's message. An empty
    // name therefore stands for either failure, and past the test below both optionals hold a
    // value.
    const auto name = language ? name_of(parsed, why) : std::nullopt;
    if (!name) {
        return usage(output.err, why);
    }
    request.language = *language;
    request.name = *name;
    request.far = parsed.has("far");
    // Compares the settled language, so --far is also refused when the output's extension, not
    // --lang, chose an assembler or bin.
    if (request.far && request.language != Language::c) {
        return usage(output.err, "--far is for C only");
    }
    if (request.source != ExportSource::sprite) {
        if (const auto wrong = sprite_only(parsed)) {
            return usage(output.err, *wrong);
        }
        return make_export(request, output.err);
    }
    const auto options = sprite_options(parsed, why);
    if (!options) {
        return usage(output.err, why);
    }
    request.sprite = *options;
    return make_export(request, output.err);
}

} // namespace artport
