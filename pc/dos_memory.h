// DOS memory: blocks of 16-byte paragraphs taken from and given back to a modelled
// conventional memory whose free size is a machine setting.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/result.h"
#include "pc/zeroed_bytes.h"

namespace pc::dos {

constexpr uint16_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr uint16_t ERROR_BAD_BLOCK = 9;
constexpr int PARAGRAPH_BYTES = 16;
constexpr unsigned CONVENTIONAL_MEMORY_KB = 640;

struct AllocationFailure {
    uint16_t error = ERROR_NOT_ENOUGH_MEMORY;
    uint16_t largest_paragraphs = 0; // the largest block DOS could give instead
};

class Memory {
public:
    // free_kb is the free memory in kilobytes, at most 640.
    explicit Memory(unsigned free_kb);

    // DOS 48h: a block of the given size, by segment; error 8 and the largest free block when
    // the request cannot be met.
    common::Result<uint16_t, AllocationFailure> allocate(uint16_t paragraphs);
    // DOS 49h: gives a block back; error 9 when the segment starts no block.
    common::Result<void, uint16_t> release(uint16_t segment);
    // The bytes of the block that starts at segment (empty when it starts none).
    std::span<uint8_t> block(uint16_t segment);
    // The free paragraphs in all.
    unsigned free_paragraphs() const;
    unsigned largest_free_paragraphs() const;

private:
    struct Block {
        unsigned first; // paragraph index within the arena
        unsigned size;
    };
    const Block* find(uint16_t segment) const;

    unsigned base_segment_;
    unsigned total_paragraphs_;
    ZeroedBytes arena_;         // only the paragraphs a program uses take host memory
    std::vector<Block> blocks_; // sorted by first
};

} // namespace pc::dos
