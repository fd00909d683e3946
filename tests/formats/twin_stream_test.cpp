// Tests of the stream of modes 17 and 19: the pieces asked for (80 bytes, 79 after a piece
// that ends with a count byte), runs that go on into the next line, the ends a stream can have
// (a short piece, the lines wanted, a line's allowance spent, a failed read) and the lines
// handed on.
#include "formats/twin_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pcx/line_code_allowance.h"
#include "tests/formats/line_code.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The file as pieces, recording what each read asked for; a read fails after fail_after.
class RecordingFile final : public formats::ChunkSource, public formats::LineSink {
public:
    explicit RecordingFile(Bytes code, int fail_after = -1)
        : code_(std::move(code)), fail_after_(fail_after) {}

    common::Result<std::span<const uint8_t>, formats::ChunkReadFailed>
    read(std::size_t asked) override {
        if (static_cast<int>(asks.size()) == fail_after_) {
            return common::fail(formats::ChunkReadFailed{});
        }
        asks.push_back(asked);
        const auto piece = std::span(code_).subspan(read_, std::min(asked, code_.size() - read_));
        read_ += piece.size();
        return std::span<const uint8_t>(piece);
    }

    void take_line(uint16_t number, std::span<const uint8_t> line) override {
        EXPECT_EQ(number, lines.size());
        lines.emplace_back(line.begin(), line.end());
    }

    std::vector<std::size_t> asks;
    std::vector<Bytes> lines;

private:
    Bytes code_;
    std::size_t read_ = 0;
    int fail_after_;
};

Bytes plain(std::size_t count, uint8_t value = 1) {
    return Bytes(count, value);
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ChunkCase {
    const char* what;
    Bytes code;
    std::size_t line_bytes;
    uint16_t lines_wanted;
    std::vector<std::size_t> asks;
    uint16_t lines_complete;
};

void PrintTo(const ChunkCase& c, std::ostream* os) {
    *os << c.what;
}

class TwinStreamChunks : public testing::TestWithParam<ChunkCase> {};

TEST_P(TwinStreamChunks, AsksForThePiecesTheDisplayReads) {
    const ChunkCase& c = GetParam();
    RecordingFile file(c.code);
    const auto complete = formats::read_twin_stream(file, file, c.line_bytes, c.lines_wanted);
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete.value(), c.lines_complete);
    EXPECT_EQ(file.asks, c.asks);
    EXPECT_EQ(file.lines.size(), c.lines_complete);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TwinStreamChunks,
    testing::Values(
        ChunkCase{"one mode-17 screen of plain bytes: 480 pieces of 80 and no more",
                  plain(480 * 80 + 500), 80, 480, std::vector<std::size_t>(480, 80), 480},
        ChunkCase{"a piece that ends with a count byte: the next asks for 79",
                  plain(79) + Bytes{0xC2, 5} + plain(79),
                  80,
                  2,
                  {80, 79, 80},
                  2},
        ChunkCase{"a count byte's value ending a piece is no count byte",
                  plain(78) + Bytes{0xC1, 0xC2} + plain(81),
                  80,
                  2,
                  {80, 80, 80},
                  2},
        ChunkCase{"a short piece ends the file", plain(100), 80, 480, {80, 80}, 1},
        ChunkCase{"a file of exactly one line reads once more and finds nothing",
                  plain(80),
                  80,
                  2,
                  {80, 80},
                  1},
        ChunkCase{"an empty file", {}, 320, 200, {80}, 0},
        // 80 + 2 x 1024 bytes a line may take: the 15th piece reaches past them, and no 16th.
        ChunkCase{"counts of 0 only: reading stops at the line's allowance", Bytes(100000, 0xC0),
                  80, 480, std::vector<std::size_t>(15, 80), 0}));

// A run goes on at the start of the next line; the lines are handed on in order.
TEST(TwinStreamLines, RunsCarryOnIntoTheNextLine) {
    RecordingFile file(Bytes{0xC6, 7, 1, 2, 0xC5, 9, 3});
    const auto complete = formats::read_twin_stream(file, file, 4, 3);
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete.value(), 3);
    EXPECT_EQ(file.lines, (std::vector<Bytes>{{7, 7, 7, 7}, {7, 7, 1, 2}, {9, 9, 9, 9}}));
}

// A line that takes more than its allowance ends the stream even where the code would
// complete it; one within its allowance is complete.
TEST(TwinStreamLines, LineThatTakesMoreThanItsAllowanceEndsTheStream) {
    constexpr std::size_t line_bytes = 80;
    for (const std::size_t idle : {pcx::IDLE_CODE_PER_LINE, pcx::IDLE_CODE_PER_LINE + 2}) {
        const Bytes code = formats_test::line_after_counts_of_0(idle, line_bytes);
        RecordingFile file(code + plain(line_bytes));
        const auto complete = formats::read_twin_stream(file, file, line_bytes, 2);
        ASSERT_TRUE(complete);
        EXPECT_EQ(complete.value(), idle == pcx::IDLE_CODE_PER_LINE ? 2 : 0) << idle;
    }
}

TEST(TwinStreamLines, FailedReadIsReportedAfterTheLinesBeforeIt) {
    RecordingFile file(plain(1000), 2);
    const auto complete = formats::read_twin_stream(file, file, 80, 10);
    EXPECT_FALSE(complete);
    EXPECT_EQ(file.lines.size(), 2u);
}

} // namespace
