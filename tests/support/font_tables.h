// Reading and damaging the tables of a TrueType font held in memory, for the tests that check
// the ROM fonts are refused when their tables no longer give the glyphs the programs draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace test {

// Where a table lies in a font, from its table directory.
struct TableSpan {
    size_t entry = 0; // the offset of its directory entry
    size_t offset = 0;
    size_t length = 0;
};

uint32_t u16_at(const std::string& bytes, size_t at);
uint32_t big_endian_at(const std::string& bytes, size_t at);
void put_u16(std::string& bytes, size_t at, uint32_t value);
void put_u32(std::string& bytes, size_t at, uint32_t value);

// The table `tag` of `font`; a test failure and an empty span when the font has none.
TableSpan table_in(const std::string& font, const std::string& tag);

// Writes into the directory the checksum table `tag` has now: the sum of its big-endian words,
// the last one padded with zeros, the head table's checksum adjustment left out.
void recompute_checksum(std::string& font, const std::string& tag);

void zero_table(std::string& font, const std::string& tag);

} // namespace test
