// Writes the sample pictures with the same header record and run-length coder as the
// converter's PCX writer, so the samples are what the project's own code produces.
#include "samples/pcx_samples.h"

#include "pc/default_colours.h"
#include "pc/render.h"
#include "pcx/pcx_header.h"
#include "pcx/run_length.h"

namespace samples {
namespace {

// Fills the fields that all three kinds share; the palette is left to the callers. The resolution
// defaults to the canvas size, which pcx_16_colours replaces.
pcx::PcxHeader header_for(const Canvas& canvas, int plane_count, int bits_per_pixel) {
    pcx::PcxHeader header;
    header.manufacturer = pcx::PCX_MANUFACTURER;
    header.version = pcx::PCX_VERSION;
    header.encoding = pcx::PCX_RUN_LENGTH;
    header.bits_per_pixel = static_cast<uint8_t>(bits_per_pixel);
    // The maxima are the last pixel positions, not sizes: a width of 640 gives 639.
    header.x_max = static_cast<uint16_t>(canvas.width() - 1);
    header.y_max = static_cast<uint16_t>(canvas.height() - 1);
    header.h_res = static_cast<uint16_t>(canvas.width());
    header.v_res = static_cast<uint16_t>(canvas.height());
    header.plane_count = static_cast<int8_t>(plane_count);
    // This counts one plane only: 640 pixels take 80 bytes at 1 bit, and 320 pixels take 320 bytes
    // at 8 bits. At 1 bit the width should be a multiple of 8, as the division rounds down.
    header.bytes_per_line = static_cast<uint16_t>(canvas.width() * bits_per_pixel / 8);
    header.palette_info = pcx::PCX_PALETTE_COLOUR;
    return header;
}

// The 16 colours of the display, 8 bits a channel, as the header's palette.
void put_ega_colours(pcx::PcxHeader& header) {
    for (int i = 0; i < 16; ++i) {
        const uint32_t rrggbb = pc::EGA_COLOURS[i];
        // The casts keep the low byte after each shift, so red comes from bits 16 to 23, green
        // from 8 to 15 and blue from 0 to 7.
        header.header_palette[3 * i] = pc::dac_to_8bit(static_cast<uint8_t>(rrggbb >> 16));
        header.header_palette[3 * i + 1] = pc::dac_to_8bit(static_cast<uint8_t>(rrggbb >> 8));
        header.header_palette[3 * i + 2] = pc::dac_to_8bit(static_cast<uint8_t>(rrggbb));
    }
}

// The plane count and depth are read back from the header, so the lines are laid out just as the
// header describes them. Each line goes to the coder by itself, and the coded bytes gather in file
// after the header.
std::vector<uint8_t> encode(const pcx::PcxHeader& header, const Canvas& canvas) {
    const auto head = pcx::serialize_header(header);
    std::vector<uint8_t> file(head.begin(), head.end());
    for (int y = 0; y < canvas.height(); ++y) {
        pcx::encode_line(scan_line(canvas, y, header.plane_count, header.bits_per_pixel), file);
    }
    return file;
}

} // namespace

std::vector<uint8_t> scan_line(const Canvas& canvas, int y, int plane_count, int bits_per_pixel) {
    const auto pixels = canvas.row(y);
    if (bits_per_pixel == 8) {
        return {pixels.begin(), pixels.end()};
    }
    // Whole bytes only: pixels beyond the last multiple of 8 are left out, and the loop below
    // stops at the same place.
    const std::size_t plane_bytes = pixels.size() / 8;
    std::vector<uint8_t> line(plane_bytes * plane_count, 0);
    for (int plane = 0; plane < plane_count; ++plane) {
        for (std::size_t x = 0; x < plane_bytes * 8; ++x) {
            // The shift is done before the AND, so this tests one bit of the colour number. Colour
            // 5 (binary 0101) at x 10 on a 640-pixel line sets bit 20h in byte 1 of plane 0 and
            // byte 161 of plane 2, and nothing in planes 1 and 3.
            if (pixels[x] >> plane & 1) {
                line[plane * plane_bytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return line;
}

std::vector<uint8_t> pcx_16_colours(const Canvas& canvas, uint16_t h_res, uint16_t v_res) {
    pcx::PcxHeader header = header_for(canvas, 4, 1);
    header.h_res = h_res;
    header.v_res = v_res;
    put_ega_colours(header);
    return encode(header, canvas);
}

std::vector<uint8_t> pcx_2_colours(const Canvas& canvas) {
    pcx::PcxHeader header = header_for(canvas, 1, 1);
    for (int channel = 3; channel < 6; ++channel) {
        header.header_palette[channel] = 0xFF; // colour 0 black, colour 1 white
    }
    return encode(header, canvas);
}

std::vector<uint8_t> pcx_256_colours(const Canvas& canvas,
                                     const std::array<uint8_t, PALETTE_BYTES>& palette) {
    // The colours go only into the block after the last line, not into the header's palette. Its
    // marker must come straight after the picture data and the 768 levels straight after the
    // marker, with nothing behind them.
    std::vector<uint8_t> file = encode(header_for(canvas, 1, 8), canvas);
    file.push_back(pcx::PCX_PALETTE_MARK);
    for (uint8_t level : palette) {
        file.push_back(pc::dac_to_8bit(level));
    }
    return file;
}

std::vector<uint8_t> palette_file(const std::array<uint8_t, PALETTE_BYTES>& palette) {
    return {palette.begin(), palette.end()};
}

} // namespace samples
