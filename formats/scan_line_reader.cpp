#include "formats/scan_line_reader.h"

#include <algorithm>

#include "pcx/line_code_allowance.h"

namespace formats {

// The decoder is handed the rest of the line each time, so a run that reaches past the line's
// end is cut there and the next line starts with the next code byte.
bool ScanLineReader::read_line(std::span<uint8_t> line) {
    pcx::LineCodeAllowance allowance(line.size());
    std::size_t filled = 0;
    while (filled < line.size()) {
        if (allowance.spent() || (block_.empty() && (block_ = source_.next_block()).empty())) {
            return false;
        }
        const auto step = decoder_.decode(allowance.usable(block_), line.subspan(filled));
        allowance.spend(step.consumed);
        block_ = block_.subspan(step.consumed);
        filled += step.produced;
    }
    return true;
}

std::span<const uint8_t> BytesInBlocks::next_block() {
    const auto block = bytes_.first(std::min(block_size_, bytes_.size()));
    bytes_ = bytes_.subspan(block.size());
    return block;
}

} // namespace formats
