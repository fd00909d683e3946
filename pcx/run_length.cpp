// The run-length encoder, and the plain decoder, the yardstick of the fast one.
#include "pcx/run_length.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pcx {

// ---- The encoder ---------------------------------------------------------------------

namespace {

// Eight bytes are read as one number with the first byte lowest.
static_assert(std::endian::native == std::endian::little);
constexpr uint64_t EVERY_BYTE = 0x0101010101010101u;

// The length of the run of equal bytes that starts at `at`, at most RUN_MAX and not past
// end. Eight bytes are compared at once: the lowest byte that differs ends the run.
std::size_t run_length_at(const uint8_t* at, const uint8_t* end) {
    const std::size_t limit = std::min(static_cast<std::size_t>(end - at), RUN_MAX);
    const uint64_t repeated = EVERY_BYTE * at[0];
    std::size_t length = 1;
    for (; length + 8 <= limit; length += 8) {
        uint64_t bytes = 0;
        std::memcpy(&bytes, at + length, 8);
        if (bytes != repeated) {
            return length + static_cast<std::size_t>(std::countr_zero(bytes ^ repeated)) / 8;
        }
    }
    while (length < limit && at[length] == at[0]) {
        ++length;
    }
    return length;
}

} // namespace

std::size_t equal_run(std::span<const uint8_t> bytes) {
    return run_length_at(bytes.data(), bytes.data() + bytes.size());
}

// The code is written through a pointer into room made beforehand (a line's code is at most
// twice as long as the line: a lone C0h or above takes two bytes), and each run is written as
// its two bytes, the second one dropped again when the run is a plain byte: no test on the
// bytes' values decides what is stored.
void encode_line(std::span<const uint8_t> line, std::vector<uint8_t>& out) {
    const std::size_t start = out.size();
    out.resize(start + 2 * line.size());
    uint8_t* code = out.data() + start;
    const uint8_t* at = line.data();
    const uint8_t* const end = at + line.size();
    while (at < end) {
        // Most bytes of a detailed picture differ from the next: that is tested first, and
        // then the step to the next run does not wait for the run's length to be worked out.
        const bool lone = at + 1 == end || at[1] != at[0];
        const std::size_t count = lone ? 1 : run_length_at(at, end);
        code += encode_run(*at, count, code);
        at += count;
    }
    out.resize(static_cast<std::size_t>(code - out.data()));
}

// ---- The plain decoder ---------------------------------------------------------------

namespace {

// The lines being filled by plain_decode, one byte at a time.
struct LineFill {
    std::size_t line_size;
    std::size_t line_count;
    PlainDecoded decoded;
    std::size_t complete = 0;

    bool done() const { return complete == line_count; }
    // Adds a byte; true when it completes a line.
    bool add(uint8_t byte) {
        decoded.partial_line.push_back(byte);
        if (decoded.partial_line.size() < line_size) {
            return false;
        }
        decoded.lines.insert(decoded.lines.end(), decoded.partial_line.begin(),
                             decoded.partial_line.end());
        decoded.partial_line.clear();
        ++complete;
        return true;
    }
};

} // namespace

PlainDecoded plain_decode(std::span<const uint8_t> code, std::size_t line_size,
                          std::size_t line_count, RunPastEnd past_end) {
    LineFill fill{line_size, line_count, {}};
    std::size_t at = 0;
    while (!fill.done() && at < code.size()) {
        std::size_t count = 1;
        uint8_t value = code[at++];
        if (is_count_byte(value)) {
            if (at == code.size()) {
                break; // the count byte has no value: the run is not there
            }
            count = value & RUN_COUNT_MASK;
            value = code[at++];
        }
        for (; count > 0 && !fill.done(); --count) {
            if (fill.add(value) && past_end == RunPastEnd::drop) {
                break;
            }
        }
    }
    fill.decoded.consumed = at;
    return fill.decoded;
}

} // namespace pcx
