#include "formats/twin_stream.h"

#include <array>

#include "pcx/line_code_allowance.h"
#include "pcx/run_length.h"

namespace formats {

namespace {

// The line being assembled and the decoder's state between pieces.
struct TwinStream {
    TwinStream(LineSink& line_sink, std::size_t bytes, uint16_t wanted)
        : sink(line_sink), line(std::span(line_buffer).first(bytes)), lines_wanted(wanted),
          allowance(bytes) {}

    LineSink& sink;
    std::array<uint8_t, TWIN_MAX_LINE_BYTES> line_buffer{};
    std::span<uint8_t> line;
    uint16_t lines_wanted;
    std::size_t line_position = 0;
    uint16_t line_counter = 0;
    pcx::RunLengthDecoder decoder{pcx::RunPastEnd::carry};
    pcx::LineCodeAllowance allowance; // what the line being assembled may still take

    bool wants_more() const { return line_counter < lines_wanted && !allowance.spent(); }

    // Decodes one piece, finishing every line it fills up to the last line wanted, and giving
    // each line no more of it than the line's allowance leaves. A run that reaches past the end
    // of a line goes on at the start of the next.
    void decode_chunk(std::span<const uint8_t> code) {
        while (line_counter < lines_wanted) {
            const auto step = decoder.decode(allowance.usable(code), line.subspan(line_position));
            allowance.spend(step.consumed);
            code = code.subspan(step.consumed);
            line_position += step.produced;
            if (!step.output_full) {
                return;
            }
            line_position = 0;
            allowance.next_line();
            sink.take_line(line_counter, line);
            ++line_counter;
        }
    }
};

} // namespace

common::Result<uint16_t, ChunkReadFailed> read_twin_stream(ChunkSource& source, LineSink& sink,
                                                           std::size_t line_bytes,
                                                           uint16_t lines_wanted) {
    TwinStream stream(sink, line_bytes, lines_wanted);
    std::size_t asked = TWIN_CHUNK_SIZE;
    while (stream.wants_more()) {
        const auto chunk = source.read(asked);
        if (!chunk) {
            return common::fail(chunk.error());
        }
        stream.decode_chunk(chunk.value());
        if (chunk.value().size() < asked) {
            break;
        }
        asked = stream.decoder.awaiting_value() ? TWIN_CHUNK_SIZE - 1 : TWIN_CHUNK_SIZE;
    }
    return stream.line_counter;
}

} // namespace formats
