// The fast run-length decoder: whole chunks of code are looked at with bit masks, and runs
// are stored with wide stores. pcx::plain_decode (run_length.cpp) is what it must give.
#include "pcx/run_length.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pcx {
namespace {

// Stores count copies of value (a run is at most 63 bytes) with a few wide stores: the last
// store of each size overlaps the one before it instead of looping byte by byte, and no store
// reaches past the run.
void fill_run(uint8_t* out, std::size_t count, uint8_t value) {
    const uint64_t word = 0x0101010101010101u * value;
    if (count >= 8) {
        for (std::size_t at = 0; at + 8 < count; at += 8) {
            std::memcpy(out + at, &word, 8);
        }
        std::memcpy(out + count - 8, &word, 8);
    } else if (count >= 4) {
        const auto half = static_cast<uint32_t>(word);
        std::memcpy(out, &half, 4);
        std::memcpy(out + count - 4, &half, 4);
    } else if (count >= 2) {
        const auto quarter = static_cast<uint16_t>(word);
        std::memcpy(out, &quarter, 2);
        std::memcpy(out + count - 2, &quarter, 2);
    } else if (count == 1) {
        *out = value;
    }
}

// The code is looked at in chunks of 64 bytes. For a whole chunk at once, bit masks say which
// bytes are count bytes and which are values, so no code waits for the one before it to know
// where it begins; a chunk whose every run is one byte long (the code of a picture with few
// runs) is then copied byte by byte without a single test on the bytes themselves.
constexpr std::size_t CHUNK_BYTES = 64;
// Eight bytes are read as one number with the first byte lowest.
static_assert(std::endian::native == std::endian::little);
constexpr uint64_t EVEN_BITS = 0x5555555555555555u;
constexpr uint64_t LAST_BIT = uint64_t{1} << 63;
constexpr uint64_t HIGH_BITS = 0x8080808080808080u;
constexpr uint64_t LOW_7_BITS = 0x7F7F7F7F7F7F7F7Fu;
constexpr uint64_t EVERY_BYTE = 0x0101010101010101u;
constexpr uint8_t SINGLE_RUN = RUN_COUNT_MARK | 1;

// The high bit of each of eight bytes gathered into one byte, byte 0 in bit 0.
uint64_t gather_high_bits(uint64_t bytes) {
    return (((bytes & HIGH_BITS) >> 7) * 0x0102040810204080u) >> 56;
}

// Bit masks of the chunk's 64 bytes: both top bits set (a count byte, or the value of one),
// and equal to C1h (a count byte of one, or a value).
struct ChunkMarks {
    uint64_t marked = 0;
    uint64_t single = 0;
};

ChunkMarks mark_chunk(const uint8_t* code) {
    ChunkMarks marks;
    for (std::size_t word = 0; word < CHUNK_BYTES / 8; ++word) {
        uint64_t bytes = 0;
        std::memcpy(&bytes, code + 8 * word, 8);
        // A byte of C1h gives zero; adding 7Fh to its low bits sets the high bit of all others.
        const uint64_t apart = bytes ^ (EVERY_BYTE * SINGLE_RUN);
        const uint64_t not_single = ((apart & LOW_7_BITS) + LOW_7_BITS) | apart;
        marks.marked |= gather_high_bits(bytes & (bytes << 1)) << (8 * word);
        marks.single |= gather_high_bits(~not_single) << (8 * word);
    }
    return marks;
}

// The count bytes among the marked bytes of a chunk that starts with a code. In a stretch of
// marked bytes the first is a count byte (the byte before it ends a code) and they alternate
// count, value, count: the count bytes are the even places of a stretch that starts on an
// even bit and the odd places of one that starts on an odd bit. Adding a stretch's first bit
// to the marks carries through the whole stretch and clears it, which picks out the stretches
// that start on an even bit.
uint64_t count_bytes(uint64_t marked) {
    const uint64_t stretch_starts = marked & ~(marked << 1);
    const uint64_t in_even_stretches = marked & ~(marked + (stretch_starts & EVEN_BITS));
    const uint64_t in_odd_stretches = marked & ~in_even_stretches;
    return (in_even_stretches & EVEN_BITS) | (in_odd_stretches & ~EVEN_BITS);
}

// What a chunk holds: its length in whole codes (63 when a count byte in the last place waits
// for its value in the next chunk), whether every run in it is one byte long, and then the
// bytes that stand for output bytes: the plain bytes and the values of the count bytes.
struct Chunk {
    std::size_t length = CHUNK_BYTES;
    bool only_single_runs = false;
    uint64_t output_bytes = 0;
};

Chunk look_at_chunk(const uint8_t* code) {
    const ChunkMarks marks = mark_chunk(code);
    const uint64_t counts = count_bytes(marks.marked);
    Chunk chunk;
    if (counts & LAST_BIT) {
        chunk.length = CHUNK_BYTES - 1;
    }
    const uint64_t whole_counts = counts & ~LAST_BIT;
    chunk.only_single_runs = (whole_counts & ~marks.single) == 0;
    chunk.output_bytes = (~(counts << 1) & ~counts) | (whole_counts << 1);
    return chunk;
}

// A chunk of single bytes and runs of one: each output byte is the next bit of the mask.
// Stops when the output is full, after the code that filled it.
void copy_chunk(const Chunk& chunk, const uint8_t*& in_ref, uint8_t*& out_ref, uint8_t* out_end) {
    const uint8_t* const in = in_ref;
    uint8_t* out = out_ref;
    uint64_t output_bytes = chunk.output_bytes;
    int at = 0;
    while (output_bytes != 0 && out < out_end) {
        at = std::countr_zero(output_bytes);
        output_bytes &= output_bytes - 1;
        *out++ = in[at];
    }
    in_ref = in + (output_bytes == 0 ? chunk.length : static_cast<std::size_t>(at) + 1);
    out_ref = out;
}

} // namespace

// Writes as much of the current run as fits at the front of output; returns the count.
std::size_t RunLengthDecoder::write_run(std::span<uint8_t> output) {
    const std::size_t count = std::min(run_left_, output.size());
    fill_run(output.data(), count, run_value_);
    run_left_ -= count;
    return count;
}

// Codes wholly within [in, in_end) while there is room; moves in and out past what it took
// and wrote. A count byte whose value lies past in_end is left there. (The pointers are
// worked on as local copies: a byte stored through out could otherwise be the pointers
// themselves, as far as the compiler knows, and every store would reload them.)
void RunLengthDecoder::decode_code_by_code(const uint8_t*& in_ref, const uint8_t* in_end,
                                           uint8_t*& out_ref, uint8_t* out_end) {
    const uint8_t* in = in_ref;
    uint8_t* out = out_ref;
    while (out < out_end && in < in_end) {
        const uint8_t byte = *in;
        if (!is_count_byte(byte)) {
            *out++ = byte;
            ++in;
            continue;
        }
        if (in_end - in < 2) {
            break;
        }
        const std::size_t count = byte & RUN_COUNT_MASK;
        const uint8_t value = in[1];
        in += 2;
        const auto room = static_cast<std::size_t>(out_end - out);
        const std::size_t written = count > room ? room : count;
        fill_run(out, written, value);
        out += written;
        if (written < count) {
            run_value_ = value;
            run_left_ = count - written;
        }
    }
    in_ref = in;
    out_ref = out;
}

// Decodes code by code up to code_by_code_budget_ code bytes, and counts them off the
// budget. A budget that cannot take a whole code is given up.
void RunLengthDecoder::take_code_by_code(const uint8_t*& in, const uint8_t* in_end, uint8_t*& out,
                                         uint8_t* out_end) {
    const uint8_t* const start = in;
    const std::size_t limit = std::min<std::size_t>(in_end - in, code_by_code_budget_);
    decode_code_by_code(in, in + limit, out, out_end);
    const auto taken = static_cast<std::size_t>(in - start);
    code_by_code_budget_ = taken == 0 ? 0 : code_by_code_budget_ - taken;
}

// Chunk by chunk while the code lasts, then code by code; a count byte that is the input's
// last byte waits for the next call. A run longer than the room left keeps its rest in
// run_left_.
RunLengthDecoder::Spans RunLengthDecoder::decode_codes(std::span<const uint8_t> input,
                                                       std::span<uint8_t> output) {
    const uint8_t* in = input.data();
    const uint8_t* const in_end = in + input.size();
    uint8_t* out = output.data();
    uint8_t* const out_end = out + output.size();
    while (out < out_end && static_cast<std::size_t>(in_end - in) >= CHUNK_BYTES) {
        if (code_by_code_budget_ > 0) {
            take_code_by_code(in, in_end, out, out_end);
            continue;
        }
        const Chunk chunk = look_at_chunk(in);
        if (chunk.only_single_runs) {
            run_chunks_in_a_row_ = 0;
            copy_chunk(chunk, in, out, out_end);
        } else {
            // Where chunk after chunk has longer runs, the code is taken code by code for ever
            // longer stretches between looks, since it tends to go on as it began; a lone run
            // among single bytes costs one chunk.
            code_by_code_budget_ = chunk.length << std::min(run_chunks_in_a_row_++, 3u);
        }
    }
    decode_code_by_code(in, in_end, out, out_end);
    if (out < out_end && in < in_end) { // a count byte, the input's last byte
        awaiting_value_ = true;
        pending_count_ = static_cast<uint8_t>(*in & RUN_COUNT_MASK);
        ++in;
    }
    return {static_cast<std::size_t>(in - input.data()),
            static_cast<std::size_t>(out - output.data())};
}

DecodeProgress RunLengthDecoder::decode(std::span<const uint8_t> input, std::span<uint8_t> output) {
    DecodeProgress step;
    step.produced = write_run(output);
    // The value of a count byte that ended the last call's input.
    if (awaiting_value_ && !input.empty() && step.produced < output.size()) {
        awaiting_value_ = false;
        run_value_ = input[0];
        run_left_ = pending_count_;
        step.consumed = 1;
        step.produced += write_run(output.subspan(step.produced));
    }
    const Spans rest = decode_codes(input.subspan(step.consumed), output.subspan(step.produced));
    step.consumed += rest.consumed;
    step.produced += rest.produced;
    step.output_full = step.produced == output.size();
    if (step.output_full && past_end_ == RunPastEnd::drop) {
        run_left_ = 0;
    }
    return step;
}

} // namespace pcx
