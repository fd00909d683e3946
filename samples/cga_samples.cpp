// Lays a four-colour canvas out as CGA screen memory and saves it in the converter's two
// input forms.
#include "samples/cga_samples.h"

#include <algorithm>

namespace samples {
namespace {

constexpr uint8_t DUMP_MARK = 0xFD;
constexpr uint16_t CGA_SEGMENT = 0xB800;
constexpr uint8_t PACK_ZEROS = 255;       // the count byte of a run of zeros
constexpr std::size_t PACK_RUN_MAX = 254; // the longest run of another value
constexpr uint8_t PACK_END = 0;

void put_word(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

} // namespace

// The canvas may be at most 320 pixels wide and 200 high, which is not checked here; a wider line
// would run into the bytes of the next one.
std::vector<uint8_t> cga_screen_image(const Canvas& canvas) {
    std::vector<uint8_t> image(CGA_IMAGE_BYTES, 0);
    for (int y = 0; y < canvas.height(); ++y) {
        const std::size_t line = (y % 2) * CGA_BANK_BYTES + (y / 2) * CGA_LINE_BYTES;
        for (int x = 0; x < canvas.width(); ++x) {
            const int shift = 6 - 2 * (x % 4);
            // OR can build up the byte because the image starts as zeros and each pixel has its
            // own two bits: pixel 5 goes to byte 1, shifted by 4.
            image[line + x / 4] |= static_cast<uint8_t>((canvas.at(x, y) & 3) << shift);
        }
    }
    return image;
}

std::vector<uint8_t> cga_screen_dump(const std::vector<uint8_t>& image) {
    std::vector<uint8_t> file{DUMP_MARK};
    put_word(file, CGA_SEGMENT);
    put_word(file, 0);
    // The length field holds 16 bits, enough for the 16384 bytes of a screen image.
    put_word(file, static_cast<uint16_t>(image.size()));
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

std::vector<uint8_t> cga_packed(const std::vector<uint8_t>& image) {
    std::vector<uint8_t> file{'p', 'q'};
    std::size_t position = 0;
    while (position < image.size()) {
        const uint8_t value = image[position];
        // A first byte of 255 announces zeros, so a run of another value stops at 254. Zeros carry
        // their count in the second byte and may reach 255: 300 zeros become (255, 255), (255,
        // 45).
        const std::size_t limit = value == 0 ? PACK_ZEROS : PACK_RUN_MAX;
        std::size_t count = 1;
        while (count < limit && position + count < image.size() &&
               image[position + count] == value) {
            ++count;
        }
        if (value == 0) {
            file.insert(file.end(), {PACK_ZEROS, static_cast<uint8_t>(count)});
        } else {
            file.insert(file.end(), {static_cast<uint8_t>(count), value});
        }
        position += count;
    }
    // Each run has a count of at least 1, so a 0 where a count is due can only be the end.
    file.push_back(PACK_END);
    return file;
}

} // namespace samples
