// artport font: a font from one format into another (.PIF, BDF, PSF, raw ROM fonts, PNG
// sheets), or a 256-character font split into the three 96-character .PIF fonts the font
// joiner joins back into it.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "artport/command.h"
#include "artport/commands/sheet_options.h"
#include "artport/fonts/font_formats.h"
#include "artport/fonts/pif_font_file.h"
#include "artport/readers/input_file.h"
#include "artport/views/font_view.h"
#include "artport/writers/whole_files.h"

namespace artport {

namespace {

// The font joiner reads 16000 bytes of each font: a 96-character font's records fit whole
// while 32 + 96 * R <= 16000.
constexpr std::size_t JOINER_BUFFER = 16000;

// An empty field means the option was not given. The defaults are left to the code that knows the
// font: chosen_characters works out first and count, while convert and split decide whether cell
// is required or out of place.
struct FontOptions {
    std::optional<int> first;
    std::optional<int> count;
    std::optional<CellSize> cell;
};

// Cuts at the first x or X, so "8x16" gives a width of 8 and a height of 16, while "8x0" is
// refused for its height. There is no upper bound here; font_options puts the result through
// font_size_fault.
std::optional<CellSize> cell_of(const std::string& text) {
    const auto cross = text.find_first_of("xX");
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    const auto width = number_of(text.substr(0, cross));
    const auto height = number_of(text.substr(cross + 1));
    if (!width || !height || *width < 1 || *height < 1) {
        return std::nullopt;
    }
    return CellSize{*width, *height};
}

// The options' values, or why they make no sense (the command line's fault).
common::Result<FontOptions, std::string> font_options(const Parsed& parsed) {
    FontOptions options;
    std::string why;
    const std::pair<const char*, int> numbers[] = {{"first", 0}, {"count", 1}}; // and the least
    for (const auto& [name, least] : numbers) {
        if (parsed.has(name)) {
            // The name is compared as a std::string because two const char* would compare
            // addresses, not text. The reference makes the assignment below store straight into
            // the chosen field of options.
            auto& value = name == std::string("first") ? options.first : options.count;
            value = whole_option(parsed, name, least, least, why);
            if (!value) {
                return common::fail(why);
            }
        }
    }
    if (parsed.has("cell")) {
        options.cell = cell_of(parsed.value("cell"));
        if (!options.cell) {
            return common::fail("--cell " + parsed.value("cell") +
                                " is not a cell size such as 8x16");
        }
        // A size that parses can still be one no font may have. Refusing it here makes it a usage
        // error, given before any file is opened.
        if (const auto fault = font_size_fault(options.cell->width, options.cell->height, 1)) {
            return common::fail("--cell " + parsed.value("cell") + ": " + *fault);
        }
    }
    return options;
}

// Goes by the name alone, so it serves an output that does not exist yet as well as an input.
common::Result<FontFileKind, std::string> kind_of(const std::string& name) {
    const auto kind = font_kind_by_name(name);
    if (!kind) {
        return common::fail(name + " is not a font file artport knows (" + FONT_EXTENSIONS + ")");
    }
    return *kind;
}

// The font IN holds; the message when it cannot be read (status 1, as for every input).
std::optional<BitmapFont> read_font(const std::string& name, const FontFileKind& kind,
                                    std::optional<CellSize> cell, std::string& err) {
    const auto file = read_input(name, MAX_FONT_FILE_BYTES);
    if (!file) {
        report(err, file.error());
        return std::nullopt;
    }
    // A file cut off at the limit is refused, not parsed as if it were whole. The shift by 20
    // turns bytes into MiB, 1048576 bytes being 1.
    if (!file.value().complete) {
        report(err, name + ": larger than the " + std::to_string(MAX_FONT_FILE_BYTES >> 20) +
                        " MiB artport reads of a font");
        return std::nullopt;
    }
    auto font = read_font_bytes(file.value().bytes, kind, cell);
    if (!font) {
        report(err, name + ": " + font.error());
        return std::nullopt;
    }
    return std::move(font.value());
}

// "character 65 is 5 pixels wide, character 66 8".
std::string widths_text(const BitmapFont& font, std::pair<int, int> characters) {
    // glyphs starts at the font's first character, not at 0: in a font that begins at 32,
    // character 65 is glyph 33. Both characters must lie within the font.
    const auto advance = [&](int c) {
        return std::to_string(font.glyphs[static_cast<std::size_t>(c - font.first)].advance);
    };
    return "character " + std::to_string(characters.first) + " is " + advance(characters.first) +
           " pixels wide, character " + std::to_string(characters.second) + " " +
           advance(characters.second);
}

// Whether a .PIF header holds more than its row layout and marker: a title or other bytes.
bool header_has_free_bytes(const BitmapFont& font) {
    if (!font.pif_header) {
        return false;
    }
    const auto& header = *font.pif_header;
    // Bytes 2 to 6 are passed over, as they hold the row layout and the marker; a nonzero byte
    // anywhere else in the header counts.
    return header[0] != 0 || header[1] != 0 ||
           std::any_of(header.begin() + 7, header.end(), [](uint8_t b) { return b != 0; });
}

// The characters asked for: --first (default the font's first; for a .PIF of up to 96
// characters asked of a font that has 32, 32), --count (default all from there).
FontResult chosen_characters(const BitmapFont& font, const FontOptions& options,
                             const FontFileKind& out) {
    int first = options.first.value_or(font.first);
    // For a font of 0 to 255 going into a .PIF with --count 96 and no --first, this picks 32 to
    // 127 instead of 0 to 95. An explicit --first is kept, even when it is 0.
    if (!options.first && out.format == FontFormat::pif && options.count && *options.count <= 96 &&
        font.first < PIF_96_FIRST && font.last() >= PIF_96_FIRST) {
        first = PIF_96_FIRST;
    }
    // A --first past the end would give a count of zero or less: last 127 and first 200 make -72.
    // The floor of 1 hands font_characters a positive count, so the range itself is what it has to
    // judge.
    const int count = options.count.value_or(std::max(1, font.last() - first + 1));
    return font_characters(font, first, count);
}

// Drops the directories, then cuts at the first dot, not the last: "fonts/big.old.psf" gives
// "big". Without a dot, find returns npos and substr keeps the whole name.
std::string family_of(const std::string& name) {
    const auto slash = name.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return file.substr(0, file.find('.'));
}

// Faults the command line alone shows are reported through usage before the input is read; later
// ones go through report or return 1. The output is written only after all its bytes have been
// made, so a font that cannot be converted leaves an existing output as it was.
int convert(const Parsed& parsed, const FontOptions& options, Output& output) {
    const std::string& in = parsed.names[0];
    const std::string& out = parsed.names[1];
    const auto in_kind = kind_of(in), out_kind = kind_of(out);
    if (!in_kind || !out_kind) {
        return usage(output.err, in_kind ? out_kind.error() : in_kind.error());
    }
    const bool sheet_in = in_kind.value().format == FontFormat::sheet;
    if (sheet_in && !options.cell) {
        return usage(output.err, "reading the sheet " + in + " needs --cell WxH, its cells' size");
    }
    // --cell has a meaning when either side is a sheet; between two other formats it would have no
    // effect, so it is refused.
    if (options.cell && !sheet_in && out_kind.value().format != FontFormat::sheet) {
        return usage(output.err, "--cell is the size of a PNG sheet's cells");
    }
    const auto font = read_font(in, in_kind.value(), options.cell, output.err);
    if (!font) {
        return 1;
    }
    const auto chosen = chosen_characters(*font, options, out_kind.value());
    const std::string cannot = in + " cannot go into " + out + ": ";
    if (!chosen) {
        return report(output.err, cannot + chosen.error());
    }
    const FontFileKind& kind = out_kind.value();
    // Looks at the chosen characters, not the whole font: a range of equal widths can go into a
    // one-width format even when glyphs outside it differ.
    if (const auto differing = differing_advances(chosen.value());
        differing && !keeps_glyph_widths(kind.format)) {
        return report(output.err, cannot + "a " + format_name(kind) +
                                      " holds one width for all glyphs, and " +
                                      widths_text(chosen.value(), *differing));
    }
    // With a sheet as input, --cell has already been spent on cutting that sheet, so the writer
    // gets no cell size. Otherwise it describes the sheet to be written.
    const auto bytes = font_file_bytes(chosen.value(), kind, family_of(out),
                                       sheet_in ? std::nullopt : options.cell);
    if (!bytes) {
        return report(output.err, cannot + bytes.error());
    }
    if (!write_whole(out, bytes.value(), output.err)) {
        return 1;
    }
    // The font is already written at this point, so this is only a note: the result of report is
    // ignored and the status stays 0.
    if (!keeps_pif_header(kind.format) && header_has_free_bytes(chosen.value())) {
        report(output.err,
               "note: " + in + "'s header bytes 0-1 and 7-31 (a title) are not kept in " + out);
    }
    return 0;
}

// The three fonts the joiner joins back into the font: 32 to 127 first, 160 to 255 second, and
// 0 to 31 and 128 to 159 in the first 64 records of the third, its last 32 blank.
int split(const Parsed& parsed, const FontOptions& options, Output& output) {
    const std::string& in = parsed.names[0];
    const auto in_kind = kind_of(in);
    if (!in_kind) {
        return usage(output.err, in_kind.error());
    }
    // The two sides must agree: a sheet without --cell and --cell without a sheet are both
    // refused, and whether cell is set tells which message applies.
    if ((in_kind.value().format == FontFormat::sheet) != options.cell.has_value()) {
        return usage(output.err, options.cell ? "--cell is the size of a PNG sheet's cells"
                                              : "reading the sheet " + in +
                                                    " needs --cell WxH, its cells' size");
    }
    std::string names[3];
    for (int i = 0; i < 3; ++i) {
        // names[0] is the input, so the outputs start at index 1. The name from joiner_font_name
        // is the one checked here and written later, and all three are checked before the input is
        // read.
        names[i] = joiner_font_name(parsed.names[static_cast<std::size_t>(i) + 1]);
        const auto kind = font_kind_by_name(names[i]);
        if (!kind || kind->format != FontFormat::pif) {
            return usage(output.err, "--split writes .PIF fonts, not " + names[i]);
        }
    }
    const auto font = read_font(in, in_kind.value(), options.cell, output.err);
    if (!font) {
        return 1;
    }
    // The font_characters calls below take their value without a test, which rests on 0 to 255
    // being present here. Characters past 255 go into none of the three fonts.
    if (font->first > 0 || font->last() < 255) {
        return report(output.err, in +
                                      " cannot be split: the font joiner's fonts make characters "
                                      "0 to 255, and it has " +
                                      characters_text(font->first, font->last()));
    }
    // A record is one byte longer than the glyph's bitmap. Records of 166 bytes make 32 + 96 * 166
    // = 15968 and pass; 167 make 16064 and are refused.
    const std::size_t record = font->glyph_bytes() + 1;
    if (PIF_HEADER_BYTES + 96 * record > JOINER_BUFFER) {
        return report(output.err, in + " cannot be split: 96 glyph records of " +
                                      std::to_string(record) +
                                      " bytes do not fit the 16000 bytes the font joiner reads "
                                      "of a font");
    }
    BitmapFont third = font_characters(*font, 0, 32).value();
    const BitmapFont accents = font_characters(*font, 128, 32).value();
    third.glyphs.insert(third.glyphs.end(), accents.glyphs.begin(), accents.glyphs.end());
    // The 32 characters from 0 and the 32 from 128 make 64 records; the resize adds 32 blanks,
    // because the file must hold 96.
    third.glyphs.resize(96, font->blank());
    // The order is that of names, which the loop below relies on when it pairs parts[i] with
    // names[i].
    const BitmapFont parts[3] = {font_characters(*font, 32, 96).value(),
                                 font_characters(*font, 160, 96).value(), third};
    for (int i = 0; i < 3; ++i) {
        const auto bytes = write_pif_font(parts[i]);
        if (!bytes) {
            return report(output.err,
                          in + " cannot be split into " + names[i] + ": " + bytes.error());
        }
        if (!write_whole(names[i], bytes.value(), output.err)) {
            return 1;
        }
    }
    return 0;
}

} // namespace

// The option values are checked before the names are counted, so a bad --cell is reported first.
// Only then does --split decide how many names are needed: the input and three outputs, or the
// input and one.
int run_font(const Parsed& parsed, Output& output) {
    const auto options = font_options(parsed);
    if (!options) {
        return usage(output.err, options.error());
    }
    if (parsed.has("split")) {
        if (parsed.names.size() != 4) {
            return usage(output.err, "font --split needs a font and the three fonts to write");
        }
        if (parsed.has("first") || parsed.has("count")) {
            return usage(output.err, "font --split takes the whole font: no --first or --count");
        }
        return split(parsed, options.value(), output);
    }
    if (parsed.names.size() != 2) {
        return usage(output.err, "font needs a font and the font to write");
    }
    return convert(parsed, options.value(), output);
}

} // namespace artport
