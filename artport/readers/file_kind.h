// What kind of file a name stands for: by its extension, and for a name without a known one
// by its first bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace artport {

enum class FileKind { pcx, sprite, palette, cga, font, unknown };

// A name's extension from its last "." in lower case (".pcx"), or "" when its last part has none.
std::string extension_of(const std::string& name);

// By the extension alone (any letter case): .pcx, .spe / .sph / .spm, .p13, .cga, .pif;
// unknown for any other.
FileKind kind_by_name(const std::string& name);

// For a name of no known extension: a PCX picture when the file begins with 0Ah and holds a
// whole header, a CGA picture when it begins with "p", "q" (the packed form) or with FDh (the
// marker of a screen dump); otherwise unknown.
FileKind kind_by_content(std::span<const uint8_t> bytes);

// The most of a file of that kind that artport reads.
std::size_t read_limit(FileKind kind);

// The name under which the sprite cutter looks for a mode-19 picture's palette file: the file
// part of the name up to its first "." (or all of it when it has none), then "p13"; the
// folder stays as it is.
std::string palette_name_for(const std::string& picture_name);

// "PCX picture", "sprite file", ...
const char* kind_name(FileKind kind);

} // namespace artport
