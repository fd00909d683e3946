// The picture data of modes 17 and 19 as their display reads it: the file after its header
// taken as one stream of lines of the mode's fixed size (runs carry on from one line into the
// next), read in pieces of 80 bytes, or 79 after a piece that ended with a count byte, so that
// the count byte and its value make one piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/result.h"

namespace formats {

constexpr std::size_t TWIN_CHUNK_SIZE = 80;      // the file is read in pieces of this size
constexpr std::size_t TWIN_MAX_LINE_BYTES = 320; // the longer picture line of the two modes

// A read of the file that did not succeed.
struct ChunkReadFailed {};

// Where the pieces come from: the reader's file.
class ChunkSource {
public:
    // The next piece of at most `asked` bytes, fewer at the end of the file.
    virtual common::Result<std::span<const uint8_t>, ChunkReadFailed> read(std::size_t asked) = 0;

protected:
    ~ChunkSource() = default;
};

// Where the lines go: every complete line, numbered from 0.
class LineSink {
public:
    virtual void take_line(uint16_t number, std::span<const uint8_t> line) = 0;

protected:
    ~LineSink() = default;
};

// Decodes lines of line_bytes (at most 320) from the source until lines_wanted are complete,
// handing each to the sink. A piece shorter than asked ends the file; a count byte with no
// value after it is dropped. Reading stops as soon as nothing more can change what is drawn:
// once the last line wanted is complete, or once the line being assembled has taken all the
// code a line may (pcx/line_code_allowance.h), which is then taken as the end of the file.
// Gives the number of lines complete, or the failure of a read.
common::Result<uint16_t, ChunkReadFailed> read_twin_stream(ChunkSource& source, LineSink& sink,
                                                           std::size_t line_bytes,
                                                           uint16_t lines_wanted);

} // namespace formats
