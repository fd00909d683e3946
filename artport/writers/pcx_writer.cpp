// Writes the PCX file of a screen of colour numbers with pcx/'s header record and run coder.
#include "artport/writers/pcx_writer.h"

#include "artport/views/display_colours.h"
#include "pcx/pcx_header.h"
#include "pcx/run_length.h"

namespace artport {

namespace {

// Turns a screen of colour numbers into a PCX file for its display mode, and a palette into a
// palette file. The header is built from the mode first, then each screen line is laid out by that
// same mode and appended run-length coded. Header and line layout must change together, since a
// reader decodes the lines by the header's plane count and line size. A byte-per-pixel picture
// carries its colours after the lines, the other kinds in the header.
constexpr std::size_t PALETTE_COLOURS = 256;
constexpr std::size_t HEADER_COLOURS = 16;

pcx::PcxHeader header_for(const DisplayMode& mode) {
    pcx::PcxHeader header;
    header.manufacturer = pcx::PCX_MANUFACTURER;
    header.version = pcx::PCX_VERSION;
    header.encoding = pcx::PCX_RUN_LENGTH;
    header.x_max = static_cast<uint16_t>(mode.width - 1);
    header.y_max = static_cast<uint16_t>(mode.height - 1);
    header.h_res = static_cast<uint16_t>(mode.width);
    header.v_res = static_cast<uint16_t>(mode.height);
    header.palette_info = pcx::PCX_PALETTE_COLOUR;
    const bool bytes = mode.kind == ModeKind::byte_per_pixel;
    header.bits_per_pixel = bytes ? 8 : 1;
    header.plane_count = mode.kind == ModeKind::planar ? 4 : 1;
    // Counts one plane's line, not all planes together: 640 pixels at a bit each take 80 bytes,
    // 320 pixels at a byte each take 320.
    header.bytes_per_line = static_cast<uint16_t>(bytes ? mode.width : mode.width / 8);
    if (!bytes) {
        const Palette colours = mode_palette(mode);
        for (std::size_t i = 0; i < colours.size() && i < HEADER_COLOURS; ++i) {
            header.header_palette[3 * i] = colours[i].r;
            header.header_palette[3 * i + 1] = colours[i].g;
            header.header_palette[3 * i + 2] = colours[i].b;
        }
    }
    return header;
}

// One screen line as its planes lie in the file: plane k holds bit k of each colour number,
// leftmost pixel in bit 7; or the colour numbers themselves in mode 19.
void scan_line(const DisplayMode& mode, const uint8_t* pixels, int planes,
               std::vector<uint8_t>& line) {
    if (mode.kind == ModeKind::byte_per_pixel) {
        line.assign(pixels, pixels + mode.width);
        return;
    }
    const std::size_t plane_bytes = static_cast<std::size_t>(mode.width) / 8;
    // The caller reuses one vector for all lines and the loop below can only set bits, so the
    // previous line must be zeroed here.
    line.assign(plane_bytes * static_cast<std::size_t>(planes), 0);
    for (std::size_t x = 0; x < static_cast<std::size_t>(mode.width); ++x) {
        const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
        for (int k = 0; k < planes; ++k) {
            // Colour 5 at x = 10 in a 640-pixel line sets bit 20h in bytes 1 (plane 0) and 161
            // (plane 2). Bits from `planes` upwards are dropped.
            if (pixels[x] >> k & 1) {
                line[static_cast<std::size_t>(k) * plane_bytes + x / 8] |= bit;
            }
        }
    }
}

} // namespace

std::vector<uint8_t> pcx_file(const DisplayMode& mode, const std::vector<uint8_t>& colours,
                              const Palette& palette) {
    const pcx::PcxHeader header = header_for(mode);
    const auto head = pcx::serialize_header(header);
    std::vector<uint8_t> file(head.begin(), head.end());
    std::vector<uint8_t> line;
    for (int y = 0; y < mode.height; ++y) {
        scan_line(mode, colours.data() + static_cast<std::size_t>(y) * mode.width,
                  header.plane_count, line);
        pcx::encode_line(line, file);
    }
    if (mode.kind == ModeKind::byte_per_pixel) {
        file.push_back(pcx::PCX_PALETTE_MARK);
        for (std::size_t i = 0; i < PALETTE_COLOURS; ++i) {
            // Padding a short palette keeps the block at 768 bytes after its mark.
            const Rgb c = i < palette.size() ? palette[i] : Rgb{};
            file.insert(file.end(), {c.r, c.g, c.b});
        }
    }
    return file;
}

std::vector<uint8_t> palette_file(const Palette& palette) {
    std::vector<uint8_t> file;
    for (std::size_t i = 0; i < PALETTE_COLOURS; ++i) {
        const Rgb c = i < palette.size() ? palette[i] : Rgb{};
        // Each part is converted for the DAC here, while the block in pcx_file keeps its 8-bit
        // values.
        file.insert(file.end(), {dac_from_8bit(c.r), dac_from_8bit(c.g), dac_from_8bit(c.b)});
    }
    return file;
}

} // namespace artport
