// Run-length code for the readers' tests of a line's allowance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace formats_test {

// One line of line_bytes in its longest code (a count of 1 and its value for every byte),
// after idle bytes of counts of 0: within its allowance exactly when idle is at most 1 KB.
inline std::vector<uint8_t> line_after_counts_of_0(std::size_t idle, std::size_t line_bytes) {
    std::vector<uint8_t> code;
    for (std::size_t i = 0; i < idle; i += 2) {
        code.insert(code.end(), {0xC0, 0});
    }
    for (std::size_t i = 0; i < line_bytes; ++i) {
        code.insert(code.end(), {0xC1, 5});
    }
    return code;
}

} // namespace formats_test
