// The scan lines of a planar picture read from its run-length code, block by block as its
// reader reads the file: each line decoded on its own (a run that reaches past the line's end
// is cut there), and no line given more code than a line may take (pcx/line_code_allowance.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "pcx/run_length.h"

namespace formats {

// Where the code comes from: the reader's file, read a block at a time.
class BlockSource {
public:
    // The next block of code; empty at the end of the data, or when it could not be read (the
    // source keeps why).
    virtual std::span<const uint8_t> next_block() = 0;

protected:
    ~BlockSource() = default;
};

class ScanLineReader {
public:
    explicit ScanLineReader(BlockSource& source) : source_(source) {}

    // Fills line whole; false when the code ended first, or the line has taken all the code
    // a line may without being complete, which is then taken as the end of the file. A count
    // byte and its value may lie in different blocks.
    bool read_line(std::span<uint8_t> line);

private:
    BlockSource& source_;
    std::span<const uint8_t> block_; // what is left of the block read last
    pcx::RunLengthDecoder decoder_{pcx::RunPastEnd::drop};
};

// The code of a file held in memory, handed out in blocks of block_size bytes.
class BytesInBlocks final : public BlockSource {
public:
    BytesInBlocks(std::span<const uint8_t> bytes, std::size_t block_size)
        : bytes_(bytes), block_size_(block_size) {}

    std::span<const uint8_t> next_block() override;

private:
    std::span<const uint8_t> bytes_;
    std::size_t block_size_;
};

} // namespace formats
