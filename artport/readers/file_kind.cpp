// Tells the kinds of file apart.
#include "artport/readers/file_kind.h"

#include <algorithm>
#include <cctype>

#include "artport/readers/read_limits.h"
#include "formats/cga_screen.h"
#include "formats/palette_file.h"
#include "pcx/pcx_header.h"

namespace artport {

namespace {

constexpr uint8_t DUMP_MARKER = 0xFD;
// Far above the largest sprite layout of 2048 bytes, so an overlong file still shows as longer
// than a sprite.
constexpr std::size_t SPRITE_READ_LIMIT = 1 << 16;
constexpr std::size_t PALETTE_READ_LIMIT = 1 << 16;

} // namespace

std::string extension_of(const std::string& name) {
    const std::size_t folder_end = name.find_last_of("/\\");
    const std::size_t dot = name.rfind('.');
    // A dot before the last separator belongs to a folder: "ART.V1/PIC" has its dot at 3 and its
    // separator at 6, so it has no extension.
    if (dot == std::string::npos || (folder_end != std::string::npos && dot < folder_end)) {
        return {};
    }
    std::string extension = name.substr(dot);
    // Taken as unsigned char because tolower does not accept the negative values a plain char may
    // hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

FileKind kind_by_name(const std::string& name) {
    const std::string extension = extension_of(name);
    if (extension == ".pcx") {
        return FileKind::pcx;
    }
    if (extension == ".spe" || extension == ".sph" || extension == ".spm") {
        return FileKind::sprite;
    }
    if (extension == ".p13") {
        return FileKind::palette;
    }
    if (extension == ".cga") {
        return FileKind::cga;
    }
    if (extension == ".pif") {
        return FileKind::font;
    }
    return FileKind::unknown;
}

FileKind kind_by_content(std::span<const uint8_t> bytes) {
    // The length is tested before the byte is read, so an empty span is never indexed.
    if (bytes.size() >= pcx::HEADER_SIZE && bytes[0] == pcx::PCX_MANUFACTURER) {
        return FileKind::pcx;
    }
    if ((bytes.size() >= 2 && bytes[0] == 'p' && bytes[1] == 'q') ||
        (!bytes.empty() && bytes[0] == DUMP_MARKER)) {
        return FileKind::cga;
    }
    return FileKind::unknown;
}

std::size_t read_limit(FileKind kind) {
    switch (kind) {
    case FileKind::sprite:
        return SPRITE_READ_LIMIT;
    case FileKind::palette:
        return PALETTE_READ_LIMIT;
    case FileKind::cga:
        return formats::CGA_READ_BYTES;
    case FileKind::font:
        return PIF_READ_LIMIT;
    // An unknown file shares the PCX limit.
    case FileKind::pcx:
    case FileKind::unknown:
        break;
    }
    return PCX_READ_LIMIT;
}

const char* kind_name(FileKind kind) {
    switch (kind) {
    case FileKind::pcx:
        return "PCX picture";
    case FileKind::sprite:
        return "sprite file";
    case FileKind::palette:
        return "palette file";
    case FileKind::cga:
        return "CGA picture";
    case FileKind::font:
        return ".PIF font";
    case FileKind::unknown:
        break;
    }
    return "file of unknown kind";
}

std::string palette_name_for(const std::string& picture_name) {
    const std::size_t folder_end = picture_name.find_last_of("/\\");
    // For "ART.V1/PIC.PCX" this is 7: "ART.V1/" is kept and only "PIC.PCX" is renamed, so the
    // folder's dot plays no part.
    const std::size_t file_start = folder_end == std::string::npos ? 0 : folder_end + 1;
    return picture_name.substr(0, file_start) +
           formats::palette_file_name(std::string_view(picture_name).substr(file_start));
}

} // namespace artport
