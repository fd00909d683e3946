// The run-length decoder on arbitrary code bytes, fed in blocks of any size and cut into lines
// of any length, against a plain decoder of the whole stream at once: the same lines come
// out, no call writes beyond the line it is given, and every call makes progress.
//
// Input: a settings byte (bit 0: a run past a line's end is carried, not dropped), the line
// length (16 bits, taken modulo 1024, plus 1), the block size (a byte, plus 1), then the code.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "pcx/run_length.h"

namespace {

using Lines = std::vector<std::vector<uint8_t>>;

// Decodes the whole code at once as the readers describe it: a line is complete when its
// bytes are all there; with drop, the rest of the run that completes it is lost; a count byte
// with no value byte after it ends the code. The last line is kept only when complete.
Lines plain_decode(std::span<const uint8_t> code, std::size_t line_length, bool carry) {
    Lines lines;
    std::vector<uint8_t> line;
    std::size_t at = 0;
    while (at < code.size()) {
        std::size_t count = 1;
        uint8_t value = code[at++];
        if ((value & pcx::RUN_COUNT_MARK) == pcx::RUN_COUNT_MARK) {
            if (at == code.size()) {
                break;
            }
            count = value & pcx::RUN_COUNT_MASK;
            value = code[at++];
        }
        for (std::size_t k = 0; k < count; ++k) {
            line.push_back(value);
            if (line.size() == line_length) {
                lines.push_back(line);
                line.clear();
                if (!carry) {
                    break;
                }
            }
        }
    }
    return lines;
}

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

// Feeds the code block by block and collects every line that fills.
Lines block_decode(std::span<const uint8_t> code, std::size_t line_length, std::size_t block_size,
                   bool carry) {
    pcx::RunLengthDecoder decoder(carry ? pcx::RunPastEnd::carry : pcx::RunPastEnd::drop);
    Lines lines;
    std::vector<uint8_t> line(line_length);
    std::size_t filled = 0;
    std::size_t at = 0;
    while (at < code.size() || filled == 0) {
        const auto block = code.subspan(at, std::min(block_size, code.size() - at));
        const pcx::DecodeProgress step = checked_decode(decoder, block, line, filled);
        at += step.consumed;
        filled += step.produced;
        if (step.output_full) {
            lines.push_back(line);
            filled = 0;
        } else if (at == code.size()) {
            break;
        }
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const bool carry = (input.byte() & 1) != 0;
    const std::size_t line_length = input.u16() % 1024 + 1;
    const std::size_t block_size = std::size_t{input.byte()} + 1;
    const auto code = input.rest();
    fuzz::check(block_decode(code, line_length, block_size, carry) ==
                    plain_decode(code, line_length, carry),
                "block decoding differs from decoding the whole code");
    return 0;
}
