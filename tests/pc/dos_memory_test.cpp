// DOS memory blocks in paragraphs: the free size the machine was given, refusals with error 8
// and the largest block, error 9 for what is not a block, and blocks that never overlap.
#include "pc/dos_memory.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "support/test_machine.h"

namespace {

// A kilobyte is 64 paragraphs of 16 bytes, so 600 KB gives 38400. The row with 700 expects the
// figure for 640 KB, 40960: a larger setting is cut to that limit. Before the first allocation the
// free memory is one piece, which is why the largest block equals the total.
TEST(DosMemoryTest, FreeSizeIsTheSettingInParagraphs) {
    const struct {
        unsigned kb, paragraphs;
    } cases[] = {{0, 0}, {1, 64}, {600, 38400}, {640, 40960}, {700, 40960}};
    for (const auto& c : cases) {
        pc::dos::Memory memory(c.kb);
        EXPECT_EQ(memory.free_paragraphs(), c.paragraphs) << c.kb << " KB";
        EXPECT_EQ(memory.largest_free_paragraphs(), c.paragraphs) << c.kb << " KB";
    }
    test::TestMachine tm;
    EXPECT_EQ(tm.pc.memory.free_paragraphs(), 600u * 64);
}

TEST(DosMemoryTest, BlocksAreCountedInParagraphsAndGivenBack) {
    pc::dos::Memory memory(600);
    const auto segment = memory.allocate(128);
    ASSERT_TRUE(segment);
    // 128 paragraphs of 16 bytes are 2048 bytes. The free count below falls by exactly 128, so a
    // block costs no extra paragraph for bookkeeping.
    EXPECT_EQ(memory.block(segment.value()).size(), 2048u);
    EXPECT_EQ(memory.free_paragraphs(), 38400u - 128);
    EXPECT_LT(segment.value(), 0xA000); // conventional memory ends where video memory starts
    ASSERT_TRUE(memory.release(segment.value()));
    EXPECT_EQ(memory.free_paragraphs(), 38400u);
    // A released segment gives an empty range, which callers can test for.
    EXPECT_TRUE(memory.block(segment.value()).empty());
}

TEST(DosMemoryTest, RequestTooLargeFailsWithError8AndTheLargestFreeBlock) {
    pc::dos::Memory memory(4); // 256 paragraphs
    const auto a = memory.allocate(50);
    const auto b = memory.allocate(150);
    const auto c = memory.allocate(50);
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(memory.release(b.value())); // a hole of 150 before the 6 at the end
    // 151 would fit in the 156 free paragraphs but not in one piece, 157 exceeds even the total,
    // and FFFFh is the largest request 16 bits can hold. The three get the same answer, the hole
    // and not the sum.
    const struct {
        uint16_t paragraphs, largest;
    } cases[] = {{151, 150}, {0xFFFF, 150}, {157, 150}};
    for (const auto& r : cases) {
        const auto refused = memory.allocate(r.paragraphs);
        ASSERT_FALSE(refused) << r.paragraphs;
        EXPECT_EQ(refused.error().error, pc::dos::ERROR_NOT_ENOUGH_MEMORY);
        EXPECT_EQ(refused.error().largest_paragraphs, r.largest);
    }
    EXPECT_EQ(memory.free_paragraphs(), 156u); // refusals take nothing
    const auto again = memory.allocate(150);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value(), b.value()); // the hole is used again
    // The hole is full again, so the 6 paragraphs at the end are what is left and 7 misses by one.
    const auto rest = memory.allocate(7);
    ASSERT_FALSE(rest);
    EXPECT_EQ(rest.error().largest_paragraphs, 6);
}

TEST(DosMemoryTest, TheSpriteCuttersBufferDoesNotFitIn1Kb) {
    test::TestMachine tm(pc::MachineSettings{1});
    const auto refused = tm.pc.memory.allocate(128);
    ASSERT_FALSE(refused);
    // The plain 8 pins the number itself, where the test above compares with the named constant.
    EXPECT_EQ(refused.error().error, 8);
    EXPECT_EQ(refused.error().largest_paragraphs, 64);
}

TEST(DosMemoryTest, ReleaseOfWhatIsNotABlockFailsWithError9) {
    pc::dos::Memory memory(600);
    const auto segment = memory.allocate(100);
    ASSERT_TRUE(segment);
    // A block is known by its exact first segment, so one paragraph to either side is refused too.
    // The casts bring the int sums back to 16 bits.
    for (const uint16_t wrong : {uint16_t(segment.value() + 1), uint16_t(segment.value() - 1),
                                 uint16_t{0}, uint16_t{0xA000}}) {
        const auto released = memory.release(wrong);
        ASSERT_FALSE(released) << wrong;
        EXPECT_EQ(released.error(), pc::dos::ERROR_BAD_BLOCK);
    }
    ASSERT_TRUE(memory.release(segment.value()));
    const auto twice = memory.release(segment.value());
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.error(), pc::dos::ERROR_BAD_BLOCK);
}

// Each block is its own memory: filling one leaves every other as it was.
TEST(DosMemoryTest, BlocksNeverOverlap) {
    // 128 KB are 8192 paragraphs, and the five sizes below take 4352 of them.
    pc::dos::Memory memory(128);
    std::vector<uint16_t> segments;
    for (const uint16_t size :
         {uint16_t{1}, uint16_t{300}, uint16_t{17}, uint16_t{4032}, uint16_t{2}}) {
        const auto segment = memory.allocate(size);
        ASSERT_TRUE(segment);
        segments.push_back(segment.value());
    }
    ASSERT_TRUE(memory.release(segments[2]));
    const auto small = memory.allocate(5); // into the hole of 17
    ASSERT_TRUE(small);
    // The new block takes the released one's place in the list, so every entry still names a live
    // block.
    segments[2] = small.value();
    for (size_t i = 0; i < segments.size(); ++i) {
        const auto bytes = memory.block(segments[i]);
        std::fill(bytes.begin(), bytes.end(), static_cast<uint8_t>(i + 1));
    }
    // Counting waits until all blocks are filled: an overlap shows when a later fill has
    // overwritten an earlier block's value.
    for (size_t i = 0; i < segments.size(); ++i) {
        const auto bytes = memory.block(segments[i]);
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), static_cast<uint8_t>(i + 1)),
                  static_cast<long>(bytes.size()))
            << "block " << i;
    }
}

} // namespace
