// The record size of a font from its header, over the whole range of its two bytes.
#include "font_joiner/pif_font.h"

#include <gtest/gtest.h>

namespace font_joiner {
namespace {

TEST(RecordSize, IsBytesPerRowTimesRowsPerCharacterPlusOne) {
    const struct {
        uint8_t bytes_per_row;
        uint8_t rows_per_char;
        uint16_t size;
    } cases[] = {{1, 16, 17}, {2, 14, 29}, {0, 200, 1}, {255, 255, 65026}};
    for (const auto& c : cases) {
        FontBuffer buffer{};
        buffer[PIF_BYTES_PER_ROW] = c.bytes_per_row;
        buffer[PIF_ROWS_PER_CHAR] = c.rows_per_char;
        EXPECT_EQ(record_size(buffer), c.size)
            << int{c.bytes_per_row} << " x " << int{c.rows_per_char};
    }
}

} // namespace
} // namespace font_joiner
