// The converter's reading of a CGA picture, without the machine: the packed pairs unpacked,
// a dump's header skipped, and the interleaved banks put in line order.
#include "formats/cga_screen.h"

#include <algorithm>

namespace formats {

bool cga_is_packed(CgaBytes file) {
    return file[0] == 'p' && file[1] == 'q';
}

std::size_t unpack_cga(CgaBytes source, CgaBuffer destination) {
    std::size_t given = 0;
    // The pair at 16,192 is still read, its value at 16,193 being inside the 17,000 bytes, so data
    // without a zero count ends there.
    for (std::size_t offset = 2; offset <= CGA_LAST_PAIR_OFFSET && source[offset] != 0;
         offset += 2) {
        const uint8_t count = source[offset];
        const uint8_t value = source[offset + 1];
        const bool zeros = count == CGA_PACK_ZEROS;
        // A count of 255 makes the second byte the length, so (255, 0) adds nothing yet does not
        // end the data.
        const std::size_t length = zeros ? value : count;
        // given may pass the end while at stops there: with 16,900 given, (200, 7) stores 100
        // bytes but counts 200, and later pairs store none.
        const std::size_t at = std::min(given, destination.size());
        std::fill_n(destination.begin() + static_cast<std::ptrdiff_t>(at),
                    std::min(length, destination.size() - at), zeros ? uint8_t{0} : value);
        given += length;
    }
    return given;
}

std::size_t take_cga_image(CgaBytes file, CgaBuffer image) {
    if (cga_is_packed(file)) {
        return unpack_cga(file, image);
    }
    std::copy(file.begin() + CGA_DUMP_HEADER_BYTES, file.end(), image.begin());
    return 0;
}

void order_cga_lines(CgaBytes image, CgaBuffer ordered) {
    // For n = 1 the lines at 80 and 8272 go to 160 and 240; bytes 8000 to 8191, between the banks,
    // are skipped.
    for (std::size_t n = 0; n < CGA_LINES / 2; ++n) {
        const auto even = image.begin() + static_cast<std::ptrdiff_t>(CGA_LINE_BYTES * n);
        const auto odd =
            image.begin() + static_cast<std::ptrdiff_t>(CGA_BANK_OFFSET + CGA_LINE_BYTES * n);
        const auto to = ordered.begin() + static_cast<std::ptrdiff_t>(2 * CGA_LINE_BYTES * n);
        std::copy_n(even, CGA_LINE_BYTES, to);
        std::copy_n(odd, CGA_LINE_BYTES, to + CGA_LINE_BYTES);
    }
}

} // namespace formats
