// Decoding and encoding of the PCX run-length code.
#include "pcx/run_length.h"

#include <algorithm>

namespace pcx {
namespace {

bool is_count_byte(uint8_t byte) {
    return (byte & RUN_COUNT_MARK) == RUN_COUNT_MARK;
}

// The length of the run of equal bytes at the front of bytes, at most RUN_MAX.
std::size_t run_length_at(std::span<const uint8_t> bytes) {
    const std::size_t limit = std::min(bytes.size(), RUN_MAX);
    std::size_t length = 1;
    while (length < limit && bytes[length] == bytes[0]) {
        ++length;
    }
    return length;
}

// Appends one run of 1 to RUN_MAX bytes: a lone byte below C0h stands for itself, every
// other run needs a count byte (a lone C0h or above must not be taken for one).
void put_run(uint8_t value, std::size_t count, std::vector<uint8_t>& out) {
    if (count == 1 && !is_count_byte(value)) {
        out.push_back(value);
        return;
    }
    out.push_back(static_cast<uint8_t>(RUN_COUNT_MARK | count));
    out.push_back(value);
}

} // namespace

std::size_t RunLengthDecoder::write_run(std::span<uint8_t> output) {
    const std::size_t count = std::min(run_left_, output.size());
    std::fill_n(output.begin(), count, run_value_);
    run_left_ -= count;
    return count;
}

DecodeProgress RunLengthDecoder::decode(std::span<const uint8_t> input, std::span<uint8_t> output) {
    DecodeProgress step;
    step.produced = write_run(output);
    while (step.produced < output.size() && step.consumed < input.size()) {
        const uint8_t byte = input[step.consumed++];
        if (awaiting_value_) {
            awaiting_value_ = false;
            run_value_ = byte;
            run_left_ = pending_count_;
        } else if (is_count_byte(byte)) {
            awaiting_value_ = true;
            pending_count_ = static_cast<uint8_t>(byte & RUN_COUNT_MASK);
            continue;
        } else {
            run_value_ = byte;
            run_left_ = 1;
        }
        step.produced += write_run(output.subspan(step.produced));
    }
    step.output_full = step.produced == output.size();
    if (step.output_full && past_end_ == RunPastEnd::drop) {
        run_left_ = 0;
    }
    return step;
}

void encode_line(std::span<const uint8_t> line, std::vector<uint8_t>& out) {
    std::size_t position = 0;
    while (position < line.size()) {
        const std::size_t count = run_length_at(line.subspan(position));
        put_run(line[position], count, out);
        position += count;
    }
}

} // namespace pcx
