// The fast run-length decoder on arbitrary code bytes, fed in blocks of any size and cut into
// lines of any length, against the plain decoder of the whole stream at once: the same lines
// come out, the same partial line is left and the same code is taken, no call writes beyond
// the line it is given, and every call makes progress.
//
// Input: a settings byte (bit 0: a run past a line's end is carried, not dropped), the line
// length (16 bits, taken modulo 1024, plus 1), the block size (a byte, plus 1), then the code.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "pcx/run_length.h"

namespace {

// One decode call on a line of exactly the bytes it may fill (so that the address sanitizer
// sees a write past it), with the properties every call must keep.
pcx::DecodeProgress checked_decode(pcx::RunLengthDecoder& decoder, std::span<const uint8_t> block,
                                   std::vector<uint8_t>& line, std::size_t filled) {
    std::vector<uint8_t> room(line.size() - filled);
    const pcx::DecodeProgress step = decoder.decode(block, room);
    fuzz::check(step.consumed <= block.size(), "consumed more than the block");
    fuzz::check(step.produced <= room.size(), "produced more than the line's room");
    fuzz::check(step.output_full == (step.produced == room.size()), "output_full is wrong");
    fuzz::check(step.output_full || step.consumed == block.size(),
                "stopped with room and code left");
    std::copy_n(room.begin(), step.produced, line.begin() + static_cast<long>(filled));
    return step;
}

// Feeds the code block by block and collects every line that fills, the line left partial
// and the code taken.
pcx::PlainDecoded block_decode(std::span<const uint8_t> code, std::size_t line_length,
                               std::size_t block_size, pcx::RunPastEnd past_end) {
    pcx::RunLengthDecoder decoder(past_end);
    pcx::PlainDecoded decoded;
    std::vector<uint8_t> line(line_length);
    std::size_t filled = 0;
    std::size_t at = 0;
    while (at < code.size() || filled == 0) {
        const auto block = code.subspan(at, std::min(block_size, code.size() - at));
        const pcx::DecodeProgress step = checked_decode(decoder, block, line, filled);
        at += step.consumed;
        filled += step.produced;
        if (step.output_full) {
            decoded.lines.insert(decoded.lines.end(), line.begin(), line.end());
            filled = 0;
        } else if (at == code.size()) {
            break;
        }
    }
    decoded.partial_line.assign(line.begin(), line.begin() + static_cast<long>(filled));
    decoded.consumed = at;
    return decoded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const auto past_end = (input.byte() & 1) != 0 ? pcx::RunPastEnd::carry : pcx::RunPastEnd::drop;
    const std::size_t line_length = input.u16() % 1024 + 1;
    const std::size_t block_size = std::size_t{input.byte()} + 1;
    const auto code = input.rest();
    const std::size_t every_line = std::numeric_limits<std::size_t>::max();
    fuzz::check(block_decode(code, line_length, block_size, past_end) ==
                    pcx::plain_decode(code, line_length, every_line, past_end),
                "block decoding differs from decoding the whole code plainly");
    return 0;
}
