// A palette in any of the forms artport converts between, told apart by the file's extension:
// read whole into 8-bit colours, or written from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "artport/palettes/binary_palettes.h"
#include "artport/picture.h"
#include "common/result.h"

namespace artport {

enum class PaletteFormat { p13, gpl, pal, act, hex, png };

// By the extension, in any letter case; none for any other.
std::optional<PaletteFormat> palette_format_of(const std::string& name);

// The extensions, as the messages list them.
constexpr const char* PALETTE_EXTENSIONS = ".p13, .gpl, .pal, .act, .hex or .png";

// The most bytes a text palette may have: room for 256 named colours many times over.
constexpr std::size_t TEXT_PALETTE_READ_LIMIT = 1 << 20;

// Every colour the file holds, in order, and the notes its reader has; or why the file cannot
// be read or is not a palette of its kind (naming it).
common::Result<PaletteRead, std::string> read_palette_colours(const std::string& name,
                                                              PaletteFormat format);

// The bytes of the file `name` of that format holding the colours (1 to 256), with the notes
// of what the format changes; `source` names where the colours came from.
common::Result<std::vector<uint8_t>, std::string>
palette_file_bytes(const std::string& name, PaletteFormat format, const Palette& colours,
                   const std::string& source, std::vector<std::string>& notes);

} // namespace artport
