// Any 320-byte scan line, run-length coded by the line encoder and by the converter's PCX
// writer (the line put on the screen in mode 16 and written as a one-line picture), decodes
// back to itself, whether the reader drops or carries a run at a line's end and however the
// code is split into blocks; the code holds no count of 0, and no run goes past the line.
//
// Input: the line (cut at 320 bytes, or filled up with zeros), then a byte for the block size.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "converter/converter.h"
#include "converter/pcx_writer.h"
#include "fuzz/fuzz_support.h"
#include "pc/bios.h"
#include "pc/machine.h"
#include "pcx/pcx_header.h"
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

// The converter's writer, kept for the whole run: one machine in mode 16 whose picture is one
// line high.
struct Writer {
    Writer() : app(pc) {
        pc::bios::set_video_mode(pc, converter::MODE_16);
        app.picture_height = 1;
        std::copy_n("RT.PCX", 7, app.output_name.begin());
    }
    pc::Machine pc{fuzz::fonts()};
    converter::Converter app;
};

// The code the converter writes for the line: its plane k in bit plane k of the screen's
// first line, the picture file written, its header taken off.
std::vector<uint8_t> converter_code(std::span<const uint8_t> line) {
    static Writer* const writer = new Writer;
    pc::Machine& pc = writer->pc;
    pc.video.port_out(pc::SEQ_INDEX_PORT, pc::SEQ_MAP_MASK);
    for (std::size_t k = 0; k < 4; ++k) {
        pc.video.port_out(pc::SEQ_DATA_PORT, static_cast<uint8_t>(1 << k));
        pc.video.cpu_write_block(0, line.subspan(k * 80, 80));
    }
    const fuzz::InFolder here(fuzz::scratch_folder());
    fuzz::check(converter::write_pcx_file(writer->app) == converter::PcxWrite::written,
                "the converter does not write the line");
    std::ifstream in("RT.PCX", std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    fuzz::check(file.size() >= pcx::HEADER_SIZE, "the converter's file has no header");
    return std::vector<uint8_t>(file.begin() + pcx::HEADER_SIZE, file.end());
}

void check_code(std::span<const uint8_t> code, std::span<const uint8_t> line,
                std::size_t block_size) {
    fuzz::check(code.size() <= 2 * LINE_BYTES, "the code is longer than two bytes a byte");
    check_no_empty_runs(code);
    for (const auto past_end : {pcx::RunPastEnd::drop, pcx::RunPastEnd::carry}) {
        const Decoded decoded = decode_in_blocks(code, block_size, past_end);
        fuzz::check(std::equal(decoded.line.begin(), decoded.line.end(), line.begin(), line.end()),
                    "the line does not decode back to itself");
        fuzz::check(decoded.code_left == 0 && !decoded.awaiting_value,
                    "the code goes on past the line");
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
    check_code(code, line, block_size);
    check_code(converter_code(line), line, block_size);
    return 0;
}
