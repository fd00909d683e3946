// artport palette: a palette from one form into another, the sprite cutter's palette file
// among them, each told by its file's extension.
#include <string>

#include "artport/command.h"
#include "artport/palettes/palette_files.h"
#include "artport/writers/whole_files.h"
#include "formats/palette_file.h"

namespace artport {

namespace {

// Converts a palette in memory and writes it as the last step that can fail. run_palette settles
// both formats from the file names, reads the colours, checks their count, builds the new file's
// bytes and only then writes, so a refusal before that leaves the output file as it was.
std::optional<PaletteFormat> format_option(const std::string& name, std::string& why) {
    const auto format = palette_format_of(name);
    if (!format) {
        why = name + ": a palette is " + std::string(PALETTE_EXTENSIONS);
    }
    return format;
}

void say(const std::vector<std::string>& notes, std::string& err) {
    for (const std::string& note : notes) {
        report(err, note);
    }
}

} // namespace

int run_palette(const Parsed& parsed, Output& output) {
    if (parsed.names.size() != 2) {
        return usage(output.err, "palette needs the palette to read and the palette to write");
    }
    const std::string& in = parsed.names[0];
    const std::string& out = parsed.names[1];
    std::string why;
    const auto from = format_option(in, why);
    // The second name is looked at only when the first has a format, so `why` still holds the
    // message about the first bad name.
    const auto to = from ? format_option(out, why) : std::nullopt;
    if (!from || !to) {
        return usage(output.err, why);
    }
    const auto read = read_palette_colours(in, *from);
    if (!read) {
        return report(output.err, read.error());
    }
    // Told before the checks on the count, so the notes of the reading appear even when the
    // palette is then refused.
    say(read.value().notes, output.err);
    const Palette& colours = read.value().colours;
    if (colours.empty()) {
        return report(output.err, in + ": holds no colours");
    }
    if (colours.size() > formats::PALETTE_FILE_COLOURS) {
        return report(output.err, in + ": " + std::to_string(colours.size()) +
                                      " colours, more than the 256 of a palette file");
    }
    std::vector<std::string> notes;
    const auto bytes = palette_file_bytes(out, *to, colours, in, notes);
    if (!bytes) {
        return report(output.err, bytes.error());
    }
    if (!write_whole(out, bytes.value(), output.err)) {
        return 1;
    }
    // The notes of the conversion wait until the file is written; a failed write returns without
    // them.
    say(notes, output.err);
    return 0;
}

} // namespace artport
