// Four-plane PCX pictures written with the project's own header record and run-length code.
#include "support/pcx_fixture.h"

#include "pcx/pcx_header.h"
#include "pcx/run_length.h"

namespace test {

// Builds the picture in memory as a serialized header followed by its rows from the top, each
// split into four one-bit planes and run-length encoded, with only the low four bits of a colour
// counting.
std::vector<uint8_t> make_pcx_16(int width, int height, int h_res, int v_res,
                                 const ColourAt& colour) {
    pcx::PcxHeader header{};
    header.manufacturer = 0x0A;
    header.version = 5;
    header.encoding = 1;
    header.bits_per_pixel = 1;
    header.x_max = static_cast<uint16_t>(width - 1);
    header.y_max = static_cast<uint16_t>(height - 1);
    header.h_res = static_cast<uint16_t>(h_res);
    header.v_res = static_cast<uint16_t>(v_res);
    header.plane_count = 4;
    // Rounded up to whole bytes: a width of 10 gives 17 / 8 = 2.
    const int bytes_per_line = (width + 7) / 8;
    header.bytes_per_line = static_cast<uint16_t>(bytes_per_line);
    header.palette_info = 1;
    const auto head = pcx::serialize_header(header);
    std::vector<uint8_t> file(head.begin(), head.end());
    std::vector<uint8_t> line(static_cast<size_t>(4 * bytes_per_line));
    for (int y = 0; y < height; ++y) {
        // Pixels are only ORed in, so the bits of the row before must go first.
        std::fill(line.begin(), line.end(), uint8_t{0});
        for (int x = 0; x < width; ++x) {
            const uint8_t c = colour(x, y);
            for (int k = 0; k < 4; ++k) {
                if (c & (1 << k)) {
                    // With 2 bytes a line, colour 4 at x = 9 sets 0x40 in byte 2 * 2 + 1 = 5.
                    line[k * bytes_per_line + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
                }
            }
        }
        pcx::encode_line(line, file);
    }
    return file;
}

} // namespace test
