// DOS memory blocks, first fit, over one arena that ends where video memory begins (A000h).
#include "pc/dos_memory.h"

#include <algorithm>

namespace pc::dos {

namespace {

constexpr unsigned VIDEO_SEGMENT = 0xA000;

// The limit of 640 KB gives 40960 paragraphs, exactly A000h, so the base segment never falls below
// 0. With 512 KB free there are 32768 paragraphs and the base is 2000h.
unsigned arena_paragraphs(unsigned free_kb) {
    return std::min(free_kb, CONVENTIONAL_MEMORY_KB) * 1024 / PARAGRAPH_BYTES;
}

} // namespace

Memory::Memory(unsigned free_kb)
    : base_segment_(VIDEO_SEGMENT - arena_paragraphs(free_kb)),
      total_paragraphs_(arena_paragraphs(free_kb)),
      arena_(static_cast<size_t>(arena_paragraphs(free_kb)) * PARAGRAPH_BYTES) {}

common::Result<uint16_t, AllocationFailure> Memory::allocate(uint16_t paragraphs) {
    // start is the end of the block before place, so the gap under test runs from start to
    // place->first. With blocks at 0 (size 10) and 30 (size 5), a request for 20 fits at 10, while
    // one for 21 moves on to 35.
    unsigned start = 0;
    auto place = blocks_.begin();
    for (; place != blocks_.end(); ++place) {
        if (place->first - start >= paragraphs) {
            break;
        }
        start = place->first + place->size;
    }
    // The space after the last block is tested only when no gap before a block was large enough.
    if (place == blocks_.end() && total_paragraphs_ - start < paragraphs) {
        return common::fail(AllocationFailure{ERROR_NOT_ENOUGH_MEMORY,
                                              static_cast<uint16_t>(largest_free_paragraphs())});
    }
    // Inserting at place keeps the blocks sorted by first, which the gap arithmetic here and in
    // largest_free_paragraphs depends on.
    blocks_.insert(place, Block{start, paragraphs});
    return static_cast<uint16_t>(base_segment_ + start);
}

common::Result<void, uint16_t> Memory::release(uint16_t segment) {
    const Block* found = find(segment);
    if (found == nullptr) {
        return common::fail(ERROR_BAD_BLOCK);
    }
    // Free space is not recorded anywhere, only implied between blocks, so erasing the entry joins
    // it with any free neighbours. The pointer from find must not be used after this.
    blocks_.erase(blocks_.begin() + (found - blocks_.data()));
    return {};
}

std::span<uint8_t> Memory::block(uint16_t segment) {
    const Block* found = find(segment);
    if (found == nullptr) {
        return {};
    }
    return arena_.bytes().subspan(static_cast<size_t>(found->first) * PARAGRAPH_BYTES,
                                  static_cast<size_t>(found->size) * PARAGRAPH_BYTES);
}

unsigned Memory::free_paragraphs() const {
    unsigned used = 0;
    for (const auto& b : blocks_) {
        used += b.size;
    }
    return total_paragraphs_ - used;
}

unsigned Memory::largest_free_paragraphs() const {
    unsigned start = 0;
    unsigned largest = 0;
    for (const auto& b : blocks_) {
        largest = std::max(largest, b.first - start);
        start = b.first + b.size;
    }
    // The tail after the last block counts as a gap too; with no blocks it is the whole arena.
    largest = std::max(largest, total_paragraphs_ - start);
    return std::min(largest, 0xFFFFu);
}

// Only the exact first segment of a block matches; a segment further inside it gives null.
const Memory::Block* Memory::find(uint16_t segment) const {
    for (const auto& b : blocks_) {
        if (base_segment_ + b.first == segment) {
            return &b;
        }
    }
    return nullptr;
}

} // namespace pc::dos
