// The PCX writer of the converter: the picture on the screen read back plane by plane and
// written as a four-plane, run-length coded PCX file that the sprite cutter loads in the same
// display mode.
#pragma once

#include "converter/converter.h"
#include "files/file_writer.h"
#include <cstddef>
#include <cstdint>

namespace converter {

// What became of the file.
enum class PcxWrite : int16_t {
    written = 0,       // written and closed
    write_failed = -1, // a write failed: nothing of the new picture is left, the old file stays
    not_created = -2,  // output_name is not set or the file could not be created
};

// Writes output_name through the file layer's writer (an earlier file of that name is replaced
// only by a complete picture; a failed write leaves it as it was) from the picture on the screen:
// the header, then picture_height lines of four 80-byte plane lines read back through Read
// Map Select from video offset 0 in steps of 80, in every mode.
PcxWrite write_pcx_file(Converter& app);

// Writes the 128-byte header of a picture of picture_height lines in one block write; true
// when it was written.
bool write_pcx_header(files::FileWriter& stream, int16_t picture_height);

// Writes the code of a run of count equal bytes (0 writes nothing; a run of more than 63 goes
// out as runs of 63 from its start and a rest) with single-byte writes; 0, or -1 when a
// write failed (the writer buffers, so a failure shows once its buffer goes to the system).
int16_t put_pcx_run(uint8_t byte, std::size_t count, files::FileWriter& stream);

} // namespace converter
