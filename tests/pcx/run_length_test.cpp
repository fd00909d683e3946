// Tests of the PCX run-length decoders and encoder: the code's corner cases, code fed in
// blocks of every size, the two ways of treating a run at a line's end, and round trips. The
// fast decoder must give what the plain one gives, and both what the cases say.
#include "pcx/run_length.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pcx {

// A failed comparison shows what each decoder made of the code.
void PrintTo(const PlainDecoded& d, std::ostream* os) {
    *os << d.lines.size() << " bytes of whole lines, a partial line of " << d.partial_line.size()
        << " bytes, " << d.consumed << " code bytes taken";
}

} // namespace pcx

namespace {

using Bytes = std::vector<uint8_t>;
using pcx::plain_decode;
using pcx::RunLengthDecoder;
using pcx::RunPastEnd;

Bytes repeat(uint8_t value, std::size_t count) {
    return Bytes(count, value);
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// What a reader gets from one code stream: the lines it completed, the bytes of the line it
// had started when the code ran out, and how many code bytes it took.
using Decoded = pcx::PlainDecoded;

// Decodes code into up to line_count lines of line_size bytes the way the readers do, with
// the fast decoder: the code arrives in blocks of block_size bytes and each call is given
// the rest of the line.
Decoded decode_lines(RunPastEnd past_end, const Bytes& code, std::size_t line_size,
                     std::size_t line_count, std::size_t block_size) {
    RunLengthDecoder decoder(past_end);
    Decoded result;
    std::size_t position = 0;
    for (std::size_t line = 0; line < line_count; ++line) {
        Bytes buffer(line_size, 0xEE);
        std::size_t filled = 0;
        bool full = false;
        do {
            const std::size_t block = std::min(block_size, code.size() - position);
            const auto input = std::span(code).subspan(position, block);
            const auto step = decoder.decode(input, std::span(buffer).subspan(filled));
            EXPECT_LE(step.consumed, block);
            position += step.consumed;
            filled += step.produced;
            full = step.output_full;
        } while (!full && position < code.size());
        if (!full) {
            result.partial_line.assign(buffer.begin(), buffer.begin() + filled);
            break;
        }
        result.lines.insert(result.lines.end(), buffer.begin(), buffer.end());
    }
    result.consumed = position;
    return result;
}

// The runs of a code stream as (count, value), or an empty list when a count byte has no
// value after it.
std::vector<std::pair<std::size_t, uint8_t>> runs_of(const Bytes& code) {
    std::vector<std::pair<std::size_t, uint8_t>> runs;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if ((code[i] & 0xC0) != 0xC0) {
            runs.emplace_back(1, code[i]);
        } else if (i + 1 < code.size()) {
            runs.emplace_back(code[i] & 0x3F, code[i + 1]);
            ++i;
        } else {
            return {};
        }
    }
    return runs;
}

// Names each case of a table after its name field.
struct CaseName {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& row) const {
        return row.param.name;
    }
};

// ---- Decoding one line ----------------------------------------------------------------

struct LineCase {
    std::string name;
    Bytes code;
    std::size_t line_size;
    Bytes line;
    std::size_t consumed;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeOneLine : public testing::TestWithParam<LineCase> {};

// Each case is checked in both modes and with the code cut into blocks of every size, so a
// count byte and its value fall into different blocks at every possible place.
TEST_P(DecodeOneLine, GivesTheLineAndTakesOnlyItsCode) {
    const LineCase& c = GetParam();
    for (RunPastEnd past_end : {RunPastEnd::drop, RunPastEnd::carry}) {
        const Decoded plain = plain_decode(c.code, c.line_size, 1, past_end);
        EXPECT_EQ(plain.lines, c.line);
        EXPECT_EQ(plain.consumed, c.consumed);
        for (std::size_t block = 1; block <= c.code.size(); ++block) {
            SCOPED_TRACE("block size " + std::to_string(block));
            const Decoded d = decode_lines(past_end, c.code, c.line_size, 1, block);
            EXPECT_EQ(d.lines, c.line);
            EXPECT_EQ(d.consumed, c.consumed);
            EXPECT_EQ(d, plain);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Code, DecodeOneLine,
    testing::Values(LineCase{"CountOneBeforeAPlainByte", {0xC1, 0x41}, 1, {0x41}, 2},
                    LineCase{"CountFiveOfACountByteValue", {0xC5, 0xC0}, 5, repeat(0xC0, 5), 2},
                    LineCase{"PlainByte", {0x3F}, 1, {0x3F}, 1},
                    LineCase{"HighestPlainByte", {0xBF, 0x00}, 2, {0xBF, 0x00}, 2},
                    LineCase{"LongestRun", {0xFF, 0x07}, 63, repeat(0x07, 63), 2},
                    LineCase{
                        "CountZeroStoresNothing", {0x01, 0xC0, 0x41, 0x02}, 2, {0x01, 0x02}, 4},
                    LineCase{"CountZeroOfACountByteValue", {0xC0, 0xFF, 0x03}, 1, {0x03}, 3},
                    // Two planes of four bytes: the run of AAh ends plane 0 and starts plane 1.
                    LineCase{"RunFromPlaneZeroIntoPlaneOne",
                             {0x01, 0x02, 0xC3, 0xAA, 0x05, 0x06, 0x07},
                             8,
                             {0x01, 0x02, 0xAA, 0xAA, 0xAA, 0x05, 0x06, 0x07},
                             7},
                    // The line ends with a run: the count byte after it belongs to the next line.
                    LineCase{"StopsAtTheLineEnd", {0xC2, 0x33, 0xC1, 0x44}, 2, {0x33, 0x33}, 2}),
    CaseName{});

// ---- Code that ends early --------------------------------------------------------------

TEST(RunLengthDecoder, CountByteAsTheLastByteEndsDecodingQuietly) {
    RunLengthDecoder decoder(RunPastEnd::drop);
    const Bytes code = {0x41, 0xC5};
    Bytes line(4, 0xEE);
    const auto step = decoder.decode(code, line);
    EXPECT_EQ(step.consumed, 2u);
    EXPECT_EQ(step.produced, 1u);
    EXPECT_FALSE(step.output_full);
    EXPECT_TRUE(decoder.awaiting_value());
    EXPECT_EQ(line, (Bytes{0x41, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(plain_decode(code, 4, 1, RunPastEnd::drop), (Decoded{{}, {0x41}, 2}));
}

TEST(RunLengthDecoder, CodeEndingInsideALineLeavesThatLinePartial) {
    const Bytes code = {0xC4, 0x11, 0xC2, 0x22};
    const Decoded d = decode_lines(RunPastEnd::drop, code, 4, 3, code.size());
    EXPECT_EQ(d.lines, repeat(0x11, 4));
    EXPECT_EQ(d.partial_line, repeat(0x22, 2));
    EXPECT_EQ(d.consumed, code.size());
    EXPECT_EQ(plain_decode(code, 4, 3, RunPastEnd::drop), d);
}

// ---- A run reaching past the line's end ------------------------------------------------

struct PastEndCase {
    std::string name;
    RunPastEnd past_end;
    Bytes lines;
    Bytes partial_line;
    std::size_t consumed;
};

void PrintTo(const PastEndCase& c, std::ostream* os) {
    *os << c.name;
}

class RunPastLineEnd : public testing::TestWithParam<PastEndCase> {};

// Three lines of four bytes from a run of six 11h and then plain bytes 22h to 29h.
TEST_P(RunPastLineEnd, IsDroppedOrCarriedIntoTheNextLine) {
    const PastEndCase& c = GetParam();
    const Bytes code = {0xC6, 0x11, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29};
    EXPECT_EQ(plain_decode(code, 4, 3, c.past_end), (Decoded{c.lines, c.partial_line, c.consumed}));
    for (std::size_t block = 1; block <= code.size(); ++block) {
        SCOPED_TRACE("block size " + std::to_string(block));
        const Decoded d = decode_lines(c.past_end, code, 4, 3, block);
        EXPECT_EQ(d.lines, c.lines);
        EXPECT_EQ(d.partial_line, c.partial_line);
        EXPECT_EQ(d.consumed, c.consumed);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RunPastLineEnd,
                         testing::Values(PastEndCase{"Drop",
                                                     RunPastEnd::drop,
                                                     {0x11, 0x11, 0x11, 0x11, 0x22, 0x23, 0x24,
                                                      0x25, 0x26, 0x27, 0x28, 0x29},
                                                     {},
                                                     10},
                                         PastEndCase{"Carry",
                                                     RunPastEnd::carry,
                                                     {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x22,
                                                      0x23, 0x24, 0x25, 0x26, 0x27},
                                                     {},
                                                     8}),
                         CaseName{});

TEST(RunLengthDecoder, CarriedRunFillsLinesEvenWithoutMoreCode) {
    RunLengthDecoder decoder(RunPastEnd::carry);
    const Bytes code = {0xFF, 0x07};
    Bytes line(2, 0);
    EXPECT_EQ(decoder.decode(code, line).consumed, 2u);
    std::size_t total = line.size();
    for (int i = 0; i < 40; ++i) {
        const auto step = decoder.decode({}, line);
        total += step.produced;
        if (!step.output_full) {
            break;
        }
    }
    EXPECT_EQ(total, 63u);
    EXPECT_EQ(plain_decode(code, 2, 41, RunPastEnd::carry), (Decoded{repeat(0x07, 62), {0x07}, 2}));
}

// The pending count lives in the decoder, so two streams decoded in turn do not mix.
TEST(RunLengthDecoder, DecodersKeepTheirOwnPendingCount) {
    RunLengthDecoder first(RunPastEnd::drop);
    RunLengthDecoder second(RunPastEnd::drop);
    Bytes line_a(5, 0);
    Bytes line_b(1, 0);
    const Bytes count = {0xC5};
    const Bytes plain = {0x41};
    const Bytes value = {0x42};
    first.decode(count, line_a);
    EXPECT_TRUE(second.decode(plain, line_b).output_full);
    EXPECT_TRUE(first.decode(value, line_a).output_full);
    EXPECT_EQ(line_a, repeat(0x42, 5));
    EXPECT_EQ(line_b, Bytes{0x41});
}

// ---- Encoding --------------------------------------------------------------------------

struct EncodeCase {
    std::string name;
    Bytes line;
    Bytes code;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

class EncodeLine : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeLine, GivesTheShortestRunsThatFit) {
    const EncodeCase& c = GetParam();
    Bytes out = {0x99}; // the code is appended to what out holds
    pcx::encode_line(c.line, out);
    EXPECT_EQ(out, concat({{0x99}, c.code}));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EncodeLine,
    testing::Values(EncodeCase{"Empty", {}, {}}, EncodeCase{"PlainByte", {0x41}, {0x41}},
                    EncodeCase{"HighestPlainByte", {0xBF}, {0xBF}},
                    EncodeCase{"LoneCountByteValue", {0xC0}, {0xC1, 0xC0}},
                    EncodeCase{"PairOfHighBytes", {0xFF, 0xFF}, {0xC2, 0xFF}},
                    EncodeCase{"Mixed", {0x01, 0x02, 0x02, 0x03}, {0x01, 0xC2, 0x02, 0x03}},
                    EncodeCase{"RunOf63", repeat(0x3F, 63), {0xFF, 0x3F}},
                    EncodeCase{"RunOf64", repeat(0x3F, 64), {0xFF, 0x3F, 0x3F}},
                    EncodeCase{"RunOf64HighBytes", repeat(0xC0, 64), {0xFF, 0xC0, 0xC1, 0xC0}},
                    EncodeCase{"RunOf127", repeat(0x00, 127), {0xFF, 0x00, 0xFF, 0x00, 0x00}},
                    EncodeCase{"BlackLineOfFourPlanes", repeat(0x00, 320),
                               concat({{0xFF, 0x00},
                                       {0xFF, 0x00},
                                       {0xFF, 0x00},
                                       {0xFF, 0x00},
                                       {0xFF, 0x00},
                                       {0xC5, 0x00}})}),
    CaseName{});

// Lines built to stress the encoder: long and short runs, bytes of C0h and above alone and
// in runs, and lines that end and begin with the same byte.
std::vector<Bytes> sample_lines() {
    return {
        concat({repeat(0xAA, 70), {0xC0, 0x01, 0xFF}, repeat(0xFE, 3), repeat(0x00, 5)}),
        concat({repeat(0x00, 3), repeat(0xC3, 130), {0x7F}, repeat(0xBF, 2)}),
        concat({repeat(0xBF, 64), {0xC1}, repeat(0x12, 62), {0x12}}),
        repeat(0xFF, 320),
    };
}

TEST(RunLengthEncoder, LinesDecodeBackAlikeInBothModes) {
    const std::vector<Bytes> lines = sample_lines();
    for (std::size_t length = 1; length <= 320; ++length) {
        Bytes code;
        Bytes expected;
        for (const Bytes& sample : lines) {
            const Bytes line(sample.begin(), sample.begin() + std::min(length, sample.size()));
            const Bytes padded = concat({line, repeat(line.back(), length - line.size())});
            pcx::encode_line(padded, code);
            expected.insert(expected.end(), padded.begin(), padded.end());
        }
        for (RunPastEnd past_end : {RunPastEnd::drop, RunPastEnd::carry}) {
            const Decoded d = decode_lines(past_end, code, length, lines.size(), 7);
            ASSERT_EQ(d.lines, expected) << "line length " << length;
            ASSERT_EQ(d.consumed, code.size()) << "line length " << length;
            ASSERT_EQ(plain_decode(code, length, lines.size(), past_end), d)
                << "line length " << length;
        }
    }
}

TEST(RunLengthEncoder, RunsAreWholeNonEmptyAndStopAtTheLineEnd) {
    for (const Bytes& line : sample_lines()) {
        Bytes code;
        pcx::encode_line(line, code);
        const auto runs = runs_of(code);
        ASSERT_FALSE(runs.empty());
        std::size_t total = 0;
        for (const auto& run : runs) {
            EXPECT_GE(run.first, 1u);
            total += run.first;
        }
        EXPECT_EQ(total, line.size());
    }
}

// ---- Long code ---------------------------------------------------------------------------

// Long streams of code of every kind the decoder meets: plain bytes with lone bytes of C0h and
// above (noise), runs of every length, counts of 0, and count bytes one after the other.
std::vector<Bytes> long_codes() {
    std::mt19937 random(12345);
    const auto byte = [&random] { return static_cast<uint8_t>(random() & 0xFF); };
    std::vector<Bytes> codes;
    Bytes noise(5000);
    for (auto& b : noise) {
        b = byte();
    }
    codes.emplace_back();
    pcx::encode_line(noise, codes.back());
    Bytes mixed;
    for (int i = 0; i < 3000; ++i) {
        const uint8_t b = byte();
        mixed.push_back(b % 7 == 0 ? static_cast<uint8_t>(0xC0 | (b % 3)) : b);
    }
    codes.push_back(mixed);
    Bytes runs;
    for (int i = 0; i < 1500; ++i) {
        runs.push_back(static_cast<uint8_t>(0xC0 | (byte() & 0x3F)));
        runs.push_back(byte());
        runs.push_back(byte() & 0x7F);
    }
    codes.push_back(runs);
    return codes;
}

// The fast decoder takes code of 64 bytes and more a chunk at a time, and shorter code byte
// by byte: fed whole and fed in blocks of a few bytes, long code must give the same lines
// and leave the same bytes untaken as the plain decoder.
TEST(RunLengthDecoder, LongCodeDecodesAlikeWholeAndInSmallBlocks) {
    for (const Bytes& code : long_codes()) {
        for (std::size_t line_size : {1u, 5u, 63u, 64u, 80u, 320u, 1000u}) {
            for (RunPastEnd past_end : {RunPastEnd::drop, RunPastEnd::carry}) {
                SCOPED_TRACE("line size " + std::to_string(line_size));
                const std::size_t lines = code.size() * 64 / line_size + 1;
                const Decoded whole = decode_lines(past_end, code, line_size, lines, code.size());
                const Decoded small = decode_lines(past_end, code, line_size, lines, 3);
                ASSERT_EQ(whole.lines, small.lines);
                ASSERT_EQ(whole.partial_line, small.partial_line);
                ASSERT_EQ(whole.consumed, small.consumed);
                ASSERT_EQ(whole, plain_decode(code, line_size, lines, past_end));
            }
        }
    }
}

// Long lines of noise and of runs, coded as the encoder must: the shortest runs that fit.
TEST(RunLengthEncoder, LongLinesGiveTheShortestRuns) {
    std::mt19937 random(54321);
    for (int kind = 0; kind < 3; ++kind) {
        Bytes line(4000);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto b = static_cast<uint8_t>(random() & 0xFF);
            line[i] = kind == 0 || i == 0 || b % (kind == 1 ? 3 : 40) == 0 ? b : line[i - 1];
        }
        Bytes expected;
        for (std::size_t at = 0; at < line.size();) {
            std::size_t count = 1;
            while (count < 63 && at + count < line.size() && line[at + count] == line[at]) {
                ++count;
            }
            if (count > 1 || line[at] >= 0xC0) {
                expected.push_back(static_cast<uint8_t>(0xC0 | count));
            }
            expected.push_back(line[at]);
            at += count;
        }
        Bytes code;
        pcx::encode_line(line, code);
        EXPECT_EQ(code, expected) << "kind " << kind;
    }
}

} // namespace
