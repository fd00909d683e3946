// Reads the input through the file layer, no more of it than its kind holds, and writes the
// output whole or not at all.
#include "artport/exports/export_file.h"

#include <span>

#include "artport/command.h"
#include "artport/exports/palette_font_arrays.h"
#include "artport/readers/file_kind.h"
#include "artport/readers/input_file.h"
#include "artport/writers/whole_files.h"

namespace artport {

namespace {

// Runs one export from reading to writing: the input is read up to its kind's limit, laid out as
// named values and arrays, turned into text unless bin is asked for, then written. The whole
// result is built in memory, so a failed read or layout returns before the output is touched. This
// table is indexed by ExportSource's value, so its order must stay that of the enum.
constexpr FileKind KINDS[] = {FileKind::sprite, FileKind::palette, FileKind::font};

common::Result<Export, std::string> sprite_of(const ExportRequest& request,
                                              std::span<const uint8_t> bytes) {
    // The input's name must have a sprite layout, because the result is dereferenced directly.
    const SpriteLayout sprite = *sprite_layout_for(request.input);
    if (bytes.size() < sprite.size_bytes) {
        return common::fail("a " + std::string(sprite.extension) + " sprite is " +
                            std::to_string(sprite.size_bytes) + " bytes, this file " +
                            std::to_string(bytes.size()));
    }
    // Bytes after the sprite's size are left out of the export.
    return sprite_export(sprite, bytes.first(sprite.size_bytes), request.sprite);
}

common::Result<Export, std::string> export_of(const ExportRequest& request,
                                              std::span<const uint8_t> bytes) {
    switch (request.source) {
    case ExportSource::sprite:
        return sprite_of(request, bytes);
    case ExportSource::palette:
        return palette_export(bytes);
    case ExportSource::font:
        break;
    }
    return font_export(bytes);
}

} // namespace

int make_export(const ExportRequest& request, std::string& err) {
    const auto file =
        read_input(request.input, read_limit(KINDS[static_cast<int>(request.source)]));
    if (!file) {
        return report(err, file.error());
    }
    const auto exported = export_of(request, file.value().bytes);
    if (!exported) {
        return report(err, request.input + ": " + exported.error());
    }
    std::vector<uint8_t> bytes = export_bytes(exported.value());
    if (request.language != Language::bin) {
        // For bin the raw bytes stand; otherwise the text replaces them, one byte a character.
        const std::string text = export_text(exported.value(), request.language,
                                             TextRequest{request.name, request.input, request.far});
        bytes.assign(text.begin(), text.end());
    }
    return write_whole(request.output, bytes, err) ? 0 : 1;
}

} // namespace artport
