// Reads a palette file of any form through the file layer and hands its bytes to the reader of
// its form; writes go back through the form's writer.
#include "artport/palettes/palette_files.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "artport/palettes/png_palette.h"
#include "artport/palettes/text_palettes.h"
#include "artport/readers/file_kind.h"
#include "artport/readers/input_file.h"
#include "artport/readers/png_reader.h"

namespace artport {

namespace {

// A strip of 256 squares a row is the widest a palette of 256 colours makes; room for strips
// laid out any other way.
constexpr int STRIP_PNG_SIDE_LIMIT = 4096;
// 16 x 1048576 bytes, the most that is read of the compressed file; the side limit above bounds
// the picture decoded from it.
constexpr std::size_t STRIP_PNG_READ_LIMIT = 16 << 20;

// Shared by the three text forms: one length check, then the parser of the form, whose plain
// colours are wrapped as a PaletteRead without notes.
common::Result<PaletteRead, std::string> read_text_palette(const std::string& name,
                                                           PaletteFormat format) {
    const auto file = read_input(name, TEXT_PALETTE_READ_LIMIT);
    if (!file) {
        return common::fail(file.error());
    }
    // A file cut at the limit is refused instead of parsed, since its missing end would pass for a
    // shorter palette.
    if (!file.value().complete) {
        return common::fail(name + ": longer than " + std::to_string(TEXT_PALETTE_READ_LIMIT) +
                            " bytes, more than a palette of text holds");
    }
    const auto& bytes = file.value().bytes;
    // The view only borrows the bytes, so `file` has to live until the parser is done.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Whatever is neither .gpl nor .pal goes to the hex parser, so only the three text formats may
    // be passed in.
    const auto colours = format == PaletteFormat::gpl   ? parse_gimp_palette(name, text)
                         : format == PaletteFormat::pal ? parse_jasc_palette(name, text)
                                                        : parse_hex_palette(name, text);
    if (!colours) {
        return common::fail(colours.error());
    }
    return PaletteRead{colours.value(), {}};
}

common::Result<PaletteRead, std::string> read_act(const std::string& name) {
    // The limit is the longest valid .act: a longer file comes back marked incomplete, and
    // parse_act_palette turns that into its error.
    const auto file = read_input(name, ACT_BYTES_WITH_COUNT);
    if (!file) {
        return common::fail(file.error());
    }
    auto read = parse_act_palette(name, file.value().bytes, file.value().complete);
    if (!read) {
        return common::fail(read.error());
    }
    // `read` is a Result and not the PaletteRead itself, so the move has to be written out to
    // spare a copy of the colours and notes.
    return std::move(read.value());
}

common::Result<PaletteRead, std::string> read_strip(const std::string& name) {
    const auto file = read_input(name, STRIP_PNG_READ_LIMIT);
    if (!file) {
        return common::fail(file.error());
    }
    const auto picture = read_png(file.value().bytes, STRIP_PNG_SIDE_LIMIT, STRIP_PNG_SIDE_LIMIT);
    if (!picture) {
        const PngFault& fault = picture.error();
        // For a picture that is too large the fault gives its sides, and the message is built here
        // with the limit; for other faults it brings its own reason.
        return common::fail(name + ": " +
                            (fault.kind == PngFault::Kind::too_large
                                 ? std::to_string(fault.width) + " x " +
                                       std::to_string(fault.height) +
                                       " pixels, larger than a palette strip of " +
                                       std::to_string(STRIP_PNG_SIDE_LIMIT) + " x " +
                                       std::to_string(STRIP_PNG_SIDE_LIMIT)
                                 : fault.reason));
    }
    const auto colours = colours_of_strip(name, picture.value());
    if (!colours) {
        return common::fail(colours.error());
    }
    return PaletteRead{colours.value(), {}};
}

std::vector<uint8_t> bytes_of(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The file's name without its folder and extension, the title a .gpl gives its palette.
std::string title_of(const std::string& name) {
    // Either slash ends the folder, whichever comes last.
    const std::size_t folder_end = name.find_last_of("/\\");
    std::string file = folder_end == std::string::npos ? name : name.substr(folder_end + 1);
    // Cuts at the last dot, so "art/sky.old.gpl" gives "sky.old"; without a dot, rfind gives npos
    // and the whole name stays.
    return file.substr(0, file.rfind('.'));
}

} // namespace

std::optional<PaletteFormat> palette_format_of(const std::string& name) {
    const std::string dotted = extension_of(name);
    // Returns before substr(1), which throws on an empty string.
    if (dotted.empty()) {
        return std::nullopt;
    }
    // Skips the dot. The view points into `dotted`, which therefore has to stay a named variable.
    const std::string_view extension = std::string_view(dotted).substr(1);
    static constexpr std::pair<std::string_view, PaletteFormat> FORMATS[] = {
        {"p13", PaletteFormat::p13}, {"gpl", PaletteFormat::gpl}, {"pal", PaletteFormat::pal},
        {"act", PaletteFormat::act}, {"hex", PaletteFormat::hex}, {"png", PaletteFormat::png},
    };
    for (const auto& [word, format] : FORMATS) {
        // The comparison is exact, so a word matches only in the lower case of the table.
        if (extension == word) {
            return format;
        }
    }
    return std::nullopt;
}

// Sends each format to its reader. Errors come back as finished messages and are passed on
// unchanged; notes can come from the .p13 and .act readers.
common::Result<PaletteRead, std::string> read_palette_colours(const std::string& name,
                                                              PaletteFormat format) {
    switch (format) {
    case PaletteFormat::p13: {
        const auto table = read_dac_table(name);
        if (!table) {
            return common::fail(table.error());
        }
        return colours_of_palette_file(name, table.value());
    }
    case PaletteFormat::act:
        return read_act(name);
    case PaletteFormat::png:
        return read_strip(name);
    // The text formats leave the switch for the shared reader below. With each format listed and
    // no default, a compiler can warn when a new one is not handled.
    case PaletteFormat::gpl:
    case PaletteFormat::pal:
    case PaletteFormat::hex:
        break;
    }
    return read_text_palette(name, format);
}

// Only the .p13 writer adds to `notes`, and only the .png form can fail.
common::Result<std::vector<uint8_t>, std::string>
palette_file_bytes(const std::string& name, PaletteFormat format, const Palette& colours,
                   const std::string& source, std::vector<std::string>& notes) {
    switch (format) {
    case PaletteFormat::p13:
        return palette_file_of(name, source, colours, notes);
    case PaletteFormat::gpl:
        // The title comes from the source of the colours and not from the file being written.
        return bytes_of(gimp_palette_text(colours, title_of(source)));
    case PaletteFormat::pal:
        return bytes_of(jasc_palette_text(colours));
    case PaletteFormat::act:
        return act_palette_bytes(colours);
    case PaletteFormat::hex:
        return bytes_of(hex_palette_text(colours));
    case PaletteFormat::png:
        break;
    }
    // Reached for .png alone, as the other formats return inside the switch.
    auto png = palette_strip_png(colours);
    if (!png) {
        // palette_strip_png is not given the file's name, so it is put before the error here.
        return common::fail(name + ": " + png.error());
    }
    return std::move(png.value());
}

} // namespace artport
