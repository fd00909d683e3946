// The run-length code of PCX picture data: a fast decoder that is fed the file block by block
// and fills scan lines, the plain decoder it is checked against, and an encoder that codes
// one scan line at a time.
//
// The code: a byte C0h to FFh is a count byte whose low six bits (0 to 63) say how many times
// the byte after it is repeated; any other byte (00h to BFh) stands for itself once. The code
// knows nothing of planes, so a run may go on from one plane's bytes into the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pcx {

constexpr uint8_t RUN_COUNT_MARK = 0xC0; // both top bits set: a count byte
constexpr uint8_t RUN_COUNT_MASK = 0x3F; // the repeat count within a count byte
constexpr std::size_t RUN_MAX = 63;      // the longest run one count byte can code

// Whether a byte where a code begins is a count byte (C0h to FFh) rather than a plain byte.
constexpr bool is_count_byte(uint8_t byte) {
    return (byte & RUN_COUNT_MARK) == RUN_COUNT_MARK;
}

// What happens to a run that reaches past the end of the output it is decoded into.
enum class RunPastEnd {
    drop,  // the rest of the run is lost; the next output starts with the next code byte
    carry, // the rest of the run goes to the start of the next output
};

// What one call of RunLengthDecoder::decode did.
struct DecodeProgress {
    std::size_t consumed = 0; // code bytes taken from the front of the input
    std::size_t produced = 0; // bytes written at the front of the output
    bool output_full = false; // produced reached the size of the output
};

// Decodes a stream of code bytes that arrives in blocks of any size. All that must survive
// from one block to the next (a count byte still waiting for its value, and with
// RunPastEnd::carry the rest of a run) is kept in the object, so a count byte and its value
// may lie in different blocks, and any number of decoders may work side by side.
//
// A scan line read line by line, each line's overflow dropped (n = plane_count *
// bytes_per_line):
//     RunLengthDecoder decoder(RunPastEnd::drop);
//     for each line: filled = 0; while filled < n: refill block if empty (stop at end of file);
//         step = decoder.decode(block, line.subspan(filled)); advance block by step.consumed,
//         filled += step.produced
// A stream where runs carry on into the next line works the same with RunPastEnd::carry.
class RunLengthDecoder {
public:
    explicit RunLengthDecoder(RunPastEnd past_end) : past_end_(past_end) {}

    // Decodes code bytes from the front of input into the front of output, and stops when
    // the output is full or the input is used up, whichever comes first. The output is the
    // rest of the line being filled: with RunPastEnd::drop, a run that goes beyond its end
    // is cut there. A count of 0 (the byte C0h) stores nothing. Once the output is full no
    // further code byte is taken, so the next call starts with the next run. With
    // RunPastEnd::carry, bytes of a run left over from the last call are written first,
    // even when input is empty. Never writes beyond output.
    DecodeProgress decode(std::span<const uint8_t> input, std::span<uint8_t> output);

    // True when the last byte taken was a count byte whose value byte has not come yet.
    // At the end of the data this is not an error: the run is simply not there.
    bool awaiting_value() const { return awaiting_value_; }

private:
    // The steps of decode (run_length_fast.cpp).
    std::size_t write_run(std::span<uint8_t> output);
    struct Spans {
        std::size_t consumed;
        std::size_t produced;
    };
    Spans decode_codes(std::span<const uint8_t> input, std::span<uint8_t> output);
    void decode_code_by_code(const uint8_t*& in, const uint8_t* in_end, uint8_t*& out,
                             uint8_t* out_end);
    void take_code_by_code(const uint8_t*& in, const uint8_t* in_end, uint8_t*& out,
                           uint8_t* out_end);

    RunPastEnd past_end_;
    bool awaiting_value_ = false;
    uint8_t pending_count_ = 0; // the count of the count byte waiting for its value
    uint8_t run_value_ = 0;
    std::size_t run_left_ = 0; // bytes of the current run not yet written
    // How the code has looked lately, which decides only how it is decoded, never what to:
    // code bytes to take code by code before the next look at a chunk, and chunks with longer
    // runs seen one after the other.
    std::size_t code_by_code_budget_ = 0;
    unsigned run_chunks_in_a_row_ = 0;
};

// What plain_decode made of a stream of code.
struct PlainDecoded {
    std::vector<uint8_t> lines;        // the complete lines, one after the other
    std::vector<uint8_t> partial_line; // the start of the line the code ended in, if any
    std::size_t consumed = 0;          // code bytes taken

    bool operator==(const PlainDecoded&) const = default;
};

// The plain decoder, by which RunLengthDecoder is checked: takes code one code byte at a
// time into lines of line_size bytes (at least 1) until line_count lines are complete or the
// code ends, and gives what a RunLengthDecoder, fed the same code in blocks of any size and a
// line at a time, gives. No code byte after the one that completes the last line is taken;
// with RunPastEnd::drop the rest of the run that completes a line is lost, with carry it
// starts the next line; a count byte with no value after it is taken and ends the code.
// Written to be read, not to be fast.
PlainDecoded plain_decode(std::span<const uint8_t> code, std::size_t line_size,
                          std::size_t line_count, RunPastEnd past_end);

// Codes one run of count (1 to RUN_MAX) copies of value at code, which has room for two
// bytes: a lone byte below C0h stands for itself, every other run is a count byte and the
// value. Returns how many of the two bytes belong to the code (1 or 2). Worked out with
// arithmetic rather than tests: whether a lone byte is C0h or above goes either way at
// random in a detailed picture, and a test would be guessed wrong a quarter of the time.
inline std::size_t encode_run(uint8_t value, std::size_t count, uint8_t* code) {
    const unsigned high_byte = (value + 0x40u) >> 8;                  // 1 for C0h and above
    const auto longer_run = static_cast<unsigned>((count + 62) >> 6); // 1 for 2 to 63
    const unsigned counted = high_byte | longer_run;                  // 0 or 1
    const unsigned keep_count = 0u - counted;                         // all ones when counted
    const unsigned count_byte = RUN_COUNT_MARK | static_cast<unsigned>(count);
    code[0] = static_cast<uint8_t>((count_byte & keep_count) | (value & ~keep_count));
    code[1] = value;
    return 1 + counted;
}

// The length of the run of equal bytes at the start of bytes (not empty), at most RUN_MAX:
// the longest run one count byte codes.
std::size_t equal_run(std::span<const uint8_t> bytes);

// Appends the code of one scan line (all its planes, one after the other) to out. Runs are
// at most 63 bytes, a single byte of C0h or above becomes C1h and the byte, no count of 0 is
// written, and no run goes past the end of line, so the line decodes alike whether the
// reader drops or carries a run at a line's end. An empty line appends nothing.
void encode_line(std::span<const uint8_t> line, std::vector<uint8_t>& out);

} // namespace pcx
