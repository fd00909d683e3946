// Any 320-byte scan line, run-length coded by the writer, decodes back to itself, whether the
// reader drops or carries a run at a line's end and however the code is split into blocks;
// the code holds no count of 0, and no run goes past the line.
//
// Input: the line (cut at 320 bytes, or filled up with zeros), then a byte for the block size.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "pcx/run_length.h"

namespace {

constexpr std::size_t LINE_BYTES = 320; // four planes of 80 bytes

// Decodes code into one line, block by block; the line and what is left over.
struct Decoded {
    std::vector<uint8_t> line;
    std::size_t code_left = 0;
    bool awaiting_value = false;
};

Decoded decode_in_blocks(std::span<const uint8_t> code, std::size_t block_size,
                         pcx::RunPastEnd past_end) {
    pcx::RunLengthDecoder decoder(past_end);
    Decoded out;
    out.line.resize(LINE_BYTES);
    std::size_t filled = 0;
    std::size_t at = 0;
    while (filled < LINE_BYTES && at < code.size()) {
        const auto block = code.subspan(at, std::min(block_size, code.size() - at));
        const auto step = decoder.decode(block, std::span(out.line).subspan(filled));
        at += step.consumed;
        filled += step.produced;
    }
    out.line.resize(filled);
    out.code_left = code.size() - at;
    out.awaiting_value = decoder.awaiting_value();
    // With carry, a run that went past the line would show up as bytes for the next line.
    std::array<uint8_t, 1> next{};
    fuzz::check(decoder.decode({}, next).produced == 0, "a run goes past the line's end");
    return out;
}

// Every count byte of the code repeats at least once.
void check_no_empty_runs(std::span<const uint8_t> code) {
    for (std::size_t at = 0; at < code.size(); ++at) {
        if ((code[at] & pcx::RUN_COUNT_MARK) == pcx::RUN_COUNT_MARK) {
            fuzz::check((code[at] & pcx::RUN_COUNT_MASK) != 0, "the code holds a count of 0");
            ++at; // the value byte may be anything
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    std::vector<uint8_t> line(LINE_BYTES);
    const auto given = input.piece(LINE_BYTES);
    std::copy(given.begin(), given.end(), line.begin());
    const std::size_t block_size = std::size_t{input.byte()} + 1;

    std::vector<uint8_t> code;
    pcx::encode_line(line, code);
    fuzz::check(code.size() <= 2 * LINE_BYTES, "the code is longer than two bytes a byte");
    check_no_empty_runs(code);
    for (const auto past_end : {pcx::RunPastEnd::drop, pcx::RunPastEnd::carry}) {
        const Decoded decoded = decode_in_blocks(code, block_size, past_end);
        fuzz::check(decoded.line == line, "the line does not decode back to itself");
        fuzz::check(decoded.code_left == 0 && !decoded.awaiting_value,
                    "the code goes on past the line");
    }
    return 0;
}
