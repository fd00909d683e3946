// Reading .PIF fonts whole into their buffers and reporting their header values.
#include "font_joiner/pif_font.h"

#include <cstdio>

#include "files/file_access.h"

namespace font_joiner {

common::Result<size_t, ReadError> read_font(const std::string& name, FontBuffer& buffer) {
    std::FILE* file = files::open_read_stream(name);
    if (file == nullptr) {
        return common::fail(ReadError::open);
    }
    // One read of the whole buffer: fread keeps reading until the buffer is full, the file
    // ends or the read fails, so a short count alone does not mean failure.
    const size_t count = std::fread(buffer.data(), 1, buffer.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return common::fail(ReadError::read);
    }
    return count;
}

namespace {

void print_value(std::string& out, const char* label, uint8_t value) {
    out += label;
    out += std::to_string(value);
    out += '\n';
}

} // namespace

void print_font_header(std::string& out, const std::string& name, const FontBuffer& buffer) {
    out += '\n';
    out += name;
    out += '\n';
    print_value(out, "Cellw=", buffer[PIF_CELL_WIDTH]);
    print_value(out, "Cellh=", buffer[PIF_CELL_HEIGHT]);
    print_value(out, "Bytes/row=", buffer[PIF_BYTES_PER_ROW]);
    print_value(out, "Rows/char=", buffer[PIF_ROWS_PER_CHAR]);
}

uint16_t record_size(const FontBuffer& buffer) {
    const unsigned product = unsigned{buffer[PIF_BYTES_PER_ROW]} * buffer[PIF_ROWS_PER_CHAR];
    return static_cast<uint16_t>(product + 1);
}

} // namespace font_joiner
