// How much run-length code a reader takes for one scan line before it stops reading the file.
//
// Every code but a count of 0 is at most two bytes and yields at least one byte of the line (a
// run whose rest is dropped at the line's end included), so the code of a line is at most twice
// as long as the line. A count of 0 (C0h and the byte after it) yields nothing, and a file may
// hold any amount of it: a line that is padded with a few of them is still a whole picture,
// while a disk full of C0h bytes would be read to its end for nothing. So each line may take its
// longest code and IDLE_CODE_PER_LINE bytes besides, and a line still not complete by then ends
// the picture as the end of the file would. What is read follows what is drawn: a file far
// longer than its picture is read no further than its last line, or than the allowance of the
// line at which it stops drawing anything.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pcx {

constexpr std::size_t LONGEST_CODE_PER_BYTE = 2; // a count byte of 1 and its value
constexpr std::size_t IDLE_CODE_PER_LINE = 1024; // 512 counts of 0 in any one line

// The most code a line of line_bytes bytes takes.
constexpr std::size_t line_code_allowance(std::size_t line_bytes) {
    return LONGEST_CODE_PER_BYTE * line_bytes + IDLE_CODE_PER_LINE;
}

// The allowance of the line being decoded, spent as the decoder takes its code.
class LineCodeAllowance {
public:
    explicit LineCodeAllowance(std::size_t line_bytes)
        : allowance_(line_code_allowance(line_bytes)) {}

    // The front of code that the line may still take: the decoder is given no more, so the
    // allowance is never overdrawn, however large the blocks the file is read in.
    std::span<const uint8_t> usable(std::span<const uint8_t> code) const {
        return code.first(std::min(code.size(), allowance_ - taken_));
    }
    void spend(std::size_t consumed) { taken_ += consumed; }
    // True once the line has taken all it may: no more is read for it.
    bool spent() const { return taken_ >= allowance_; }
    // The line is complete; the next one has its whole allowance.
    void next_line() { taken_ = 0; }

private:
    std::size_t allowance_;
    std::size_t taken_ = 0;
};

} // namespace pcx
