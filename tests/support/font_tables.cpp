/*
 * Finds a font's table by its directory entry and edits the bytes in place, with numbers read and
 * written high byte first. Nothing here updates a checksum by itself: after table bytes change,
 * recompute_checksum has to run last if the directory is to agree with them. Offsets must lie
 * inside the string.
 */
#include "support/font_tables.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace test {

uint32_t u16_at(const std::string& bytes, size_t at) {
    // Each char passes through uint8_t first; where char is signed, a byte such as 0x80 would
    // otherwise sign-extend and spoil the upper bits.
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) << 8 |
                                 static_cast<uint8_t>(bytes[at + 1]));
}

uint32_t big_endian_at(const std::string& bytes, size_t at) {
    return u16_at(bytes, at) << 16 | u16_at(bytes, at + 2);
}

void put_u16(std::string& bytes, size_t at, uint32_t value) {
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value);
}

void put_u32(std::string& bytes, size_t at, uint32_t value) {
    put_u16(bytes, at, value >> 16);
    put_u16(bytes, at + 2, value & 0xFFFF);
}

TableSpan table_in(const std::string& font, const std::string& tag) {
    const size_t tables = u16_at(font, 4);
    for (size_t entry = 12; entry < 12 + 16 * tables; entry += 16) {
        if (font.compare(entry, 4, tag) == 0) {
            return {entry, big_endian_at(font, entry + 8), big_endian_at(font, entry + 12)};
        }
    }
    ADD_FAILURE() << "no table " << tag;
    return {};
}

void recompute_checksum(std::string& font, const std::string& tag) {
    const TableSpan table = table_in(font, tag);
    uint32_t sum = 0;
    // A length of 10 gives three words, the last made of bytes 8 and 9 and two zeros.
    for (size_t at = 0; at < table.length; at += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) {
            const size_t byte = at + k;
            word = word << 8 |
                   (byte < table.length ? static_cast<uint8_t>(font[table.offset + byte]) : 0u);
        }
        if (tag != "head" || at != 8) {
            sum += word;
        }
    }
    put_u32(font, table.entry + 4, sum);
}

void zero_table(std::string& font, const std::string& tag) {
    const TableSpan table = table_in(font, tag);
    // The directory entry stays as it was, old checksum included.
    std::fill_n(font.begin() + static_cast<std::ptrdiff_t>(table.offset), table.length, '\0');
}

} // namespace test
