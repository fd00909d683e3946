// Reading and writing raw ROM fonts of one byte a row.
#include "artport/fonts/raw_font_file.h"

#include <algorithm>
#include <cctype>

namespace artport {

// Recognises a raw font by its extension and converts between its bytes and a BitmapFont. The
// format has no header, so the number of rows comes from the caller, who can get it from the
// file's name, and the reader can check it only against the file's length. The writer refuses a
// font that does not fit the fixed layout, then writes the rows of 256 places.
int raw_font_rows(const std::string& name) {
    const auto dot = name.find_last_of('.');
    // The extension is a dot and three characters; the length test comes first, so name[dot + 1]
    // exists. The cast keeps tolower defined for characters that are negative as char.
    if (dot == std::string::npos || name.size() - dot != 4 ||
        std::tolower(static_cast<unsigned char>(name[dot + 1])) != 'f') {
        return 0;
    }
    const std::string digits = name.substr(dot + 2);
    return digits == "08" ? 8 : digits == "14" ? 14 : digits == "16" ? 16 : 0;
}

FontResult read_raw_font(std::span<const uint8_t> bytes, int rows) {
    const auto size = static_cast<std::size_t>(RAW_FONT_GLYPHS * rows);
    // The length must match exactly: 14 rows make 3584 bytes, 16 make 4096.
    if (bytes.size() != size) {
        return common::fail("a raw font of " + std::to_string(rows) + "-row glyphs is " +
                            std::to_string(size) + " bytes (256 glyphs of one byte a row); " +
                            "this file is " + std::to_string(bytes.size()));
    }
    BitmapFont font;
    font.width = 8;
    font.height = rows;
    // With one byte a row, a glyph is `rows` bytes: at 14 rows, character 65 starts at byte 910.
    for (std::size_t at = 0; at < size; at += static_cast<std::size_t>(rows)) {
        font.glyphs.push_back(Glyph{8,
                                    {bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(at + rows)}});
    }
    return font;
}

FontBytes write_raw_font(const BitmapFont& font, int rows) {
    const std::string size = std::to_string(font.width) + " x " + std::to_string(font.height);
    // Narrower glyphs pass, as their rows still take one byte each.
    if (font.width > 8) {
        return common::fail("its glyphs are " + size +
                            " pixels: a raw font's glyphs are 8 pixels wide");
    }
    if (font.height != rows) {
        return common::fail("its glyphs are " + size + " pixels: this raw font's glyphs have " +
                            std::to_string(rows) + " rows (.f08, .f14 and .f16 have 8, 14, 16)");
    }
    if (font.glyphs.size() > RAW_FONT_GLYPHS) {
        return common::fail(std::to_string(font.glyphs.size()) +
                            " characters: a raw font holds 256 (take some with --first and "
                            "--count)");
    }
    std::vector<uint8_t> file;
    file.reserve(static_cast<std::size_t>(RAW_FONT_GLYPHS * rows));
    for (const Glyph& glyph : glyphs_in_places(font, 0, RAW_FONT_GLYPHS)) {
        file.insert(file.end(), glyph.rows.begin(), glyph.rows.end());
    }
    return file;
}

} // namespace artport
