// Tests of the planar display's scan line reader: each line decoded on its own, a run past a
// line's end dropped, code in blocks of any size read the same, the end of the code and the
// line's allowance ending the picture, and no block read that the lines do not need.
#include "formats/scan_line_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "pcx/line_code_allowance.h"
#include "tests/formats/line_code.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The source the display reads: blocks of a given size, counting the reads.
class CountedBlocks final : public formats::BlockSource {
public:
    CountedBlocks(const Bytes& code, std::size_t block_size) : blocks_(code, block_size) {}

    std::span<const uint8_t> next_block() override {
        ++reads;
        return blocks_.next_block();
    }

    int reads = 0;

private:
    formats::BytesInBlocks blocks_;
};

// Reads lines of line_bytes until one is not complete: the lines read whole.
std::vector<Bytes> read_lines(const Bytes& code, std::size_t line_bytes, std::size_t block_size) {
    CountedBlocks blocks(code, block_size);
    formats::ScanLineReader reader(blocks);
    std::vector<Bytes> lines;
    Bytes line(line_bytes);
    while (reader.read_line(line)) {
        lines.push_back(line);
    }
    return lines;
}

struct LinesCase {
    const char* what;
    Bytes code;
    std::size_t line_bytes;
    std::vector<Bytes> lines;
};

class ScanLines : public testing::TestWithParam<LinesCase> {};

// Whatever the blocks, a count byte and its value in two of them included.
TEST_P(ScanLines, ReadInBlocksOfEverySize) {
    const LinesCase& c = GetParam();
    for (std::size_t block = 1; block <= c.code.size() + 1; ++block) {
        EXPECT_EQ(read_lines(c.code, c.line_bytes, block), c.lines) << "blocks of " << block;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Code, ScanLines,
    testing::Values(LinesCase{"plain bytes", {1, 2, 3, 4, 5, 6}, 3, {{1, 2, 3}, {4, 5, 6}}},
                    LinesCase{"a run past the line's end is dropped",
                              {0xC5, 7, 1, 2, 3},
                              3,
                              {{7, 7, 7}, {1, 2, 3}}},
                    LinesCase{"a count of 0 yields nothing", {0xC0, 9, 1, 0xC0, 9, 2}, 2, {{1, 2}}},
                    LinesCase{"the code ends within a line", {1, 2, 3, 4}, 3, {{1, 2, 3}}},
                    LinesCase{"a count byte with no value after it", {1, 2, 0xC2}, 2, {{1, 2}}}));

// A line may take twice its bytes and 1 KB of counts of 0: one byte more and it is taken as
// the end of the file, though the code would complete it.
TEST(ScanLineAllowance, LineThatTakesMoreThanItsAllowanceEndsThePicture) {
    constexpr std::size_t line_bytes = 4;
    for (const std::size_t idle : {pcx::IDLE_CODE_PER_LINE, pcx::IDLE_CODE_PER_LINE + 2}) {
        const Bytes code = formats_test::line_after_counts_of_0(idle, line_bytes);
        const bool within = idle == pcx::IDLE_CODE_PER_LINE;
        EXPECT_EQ(read_lines(code, line_bytes, 100).size(), within ? 1u : 0u)
            << idle << " bytes of counts of 0";
    }
}

// Once a line is complete nothing more is read: a file far longer than its lines costs no
// further block.
TEST(ScanLineReading, ReadsNoBlockTheLinesDoNotNeed) {
    const Bytes code(1000, 1);
    CountedBlocks blocks(code, 10);
    formats::ScanLineReader reader(blocks);
    Bytes line(25);
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(blocks.reads, 3);
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(blocks.reads, 5);
}

TEST(BytesInBlocks, HandsOutBlocksOfTheSizeThenTheRestThenNothing) {
    const Bytes bytes{1, 2, 3, 4, 5};
    formats::BytesInBlocks blocks(bytes, 2);
    for (const Bytes& expected : {Bytes{1, 2}, Bytes{3, 4}, Bytes{5}, Bytes{}}) {
        const auto block = blocks.next_block();
        EXPECT_EQ(Bytes(block.begin(), block.end()), expected);
    }
}

} // namespace
