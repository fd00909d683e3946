// What an export holds, whatever language it is written in: the values it names (the width,
// the size, ...) and its arrays of bytes, each in blocks that a comment line introduces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace artport {

// A value the text names: NAME_ and the suffix, in capitals ("WIDTH" gives SHIP_WIDTH).
struct Define {
    std::string suffix;
    std::size_t value = 0;
};

// Bytes that belong together (a plane, a row, a glyph) and what they are.
struct Block {
    std::string what;
    std::vector<uint8_t> bytes;
};

// One array: NAME and the suffix ("_mask"), its dimensions named by defines (one, or two for
// eight copies of a row of blocks), and its bytes as groups of blocks, one group a copy.
struct DataArray {
    std::string suffix;
    std::vector<std::string> dimensions;  // define suffixes, outermost first
    std::vector<std::string> group_names; // one for each group when there are two dimensions
    std::vector<std::vector<Block>> groups;
};

struct Export {
    std::vector<Define> defines;
    std::vector<DataArray> arrays;
};

// Every byte of the export's arrays in their order: what bin writes and the texts compile to.
inline std::vector<uint8_t> export_bytes(const Export& exported) {
    std::vector<uint8_t> bytes;
    for (const DataArray& array : exported.arrays) {
        for (const auto& group : array.groups) {
            for (const Block& block : group) {
                bytes.insert(bytes.end(), block.bytes.begin(), block.bytes.end());
            }
        }
    }
    return bytes;
}

// The bytes of one group of blocks.
inline std::size_t group_size(const std::vector<Block>& group) {
    std::size_t size = 0;
    for (const Block& block : group) {
        size += block.bytes.size();
    }
    return size;
}

} // namespace artport
