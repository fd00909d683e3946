// One run of the joiner: the four names, the three fonts read and checked one after the other,
// then the joined font written in five pieces straight from the font buffers.
#include "font_joiner/font_joiner.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "files/file_writer.h"
#include "font_joiner/font_names.h"
#include "font_joiner/pif_font.h"

namespace font_joiner {

namespace {

constexpr int EXIT_JOINED = 0;
constexpr int EXIT_FAILED = 1;

constexpr size_t FONT_COUNT = 3;
constexpr size_t NAME_COUNT = 4; // the three fonts, then the output
constexpr size_t OUTPUT_NAME = 3;

// The third font gives two blocks of this many records: characters 0-31 and 128-159.
constexpr size_t THIRD_FONT_BLOCK_RECORDS = 32;

// Everything one run works on.
struct Joiner {
    std::array<FontBuffer, FONT_COUNT> font_buffer{};
    std::array<size_t, FONT_COUNT> font_length{};
    std::array<std::string, NAME_COUNT> names;
    uint16_t record_size = 0;
};

void print_usage(std::string& out) {
    out += "Insufficient arguments\n"
           "use is:   KERNWELD first second third output\n"
           "where:\n"
           "       first.pif  is font for chars 32-127\n"
           "       second.pif is font for chars 160-255\n"
           "       third.pif  is font for chars 0-31 and 128-159\n"
           "       output.pif is the resultant 256-char font\n";
}

// Builds all four names before any file is opened; reports the first that is too long.
bool build_names(char** argv, Joiner& joiner, std::string& out) {
    for (size_t i = 0; i < NAME_COUNT; ++i) {
        const char* argument = argv[i + 1];
        std::optional<std::string> name = build_font_name(argument);
        if (!name) {
            out += "Name too long: ";
            out += argument;
            out += '\n';
            return false;
        }
        joiner.names[i] = std::move(*name);
    }
    return true;
}

// Reads font `index` (0 to 2), echoes its header and checks that it is a 96-character font.
// Messages always carry the built name, even when a file differing in case was read.
bool load_font(size_t index, Joiner& joiner, std::string& out) {
    const std::string& name = joiner.names[index];
    FontBuffer& buffer = joiner.font_buffer[index];
    const size_t number = index + 1;
    const auto count = read_font(name, buffer);
    if (!count) {
        out += count.error() == ReadError::open ? "Can not open " : "Can not read ";
        out += name;
        out += '\n';
        return false;
    }
    joiner.font_length[index] = count.value();
    // Without a whole header there are no values to echo.
    if (count.value() < PIF_HEADER_SIZE) {
        out += "Font " + std::to_string(number) + " too short\n";
        return false;
    }
    print_font_header(out, name, buffer);
    if (buffer[PIF_CHARSET] != PIF_CHARSET_96) {
        out += "Font " + std::to_string(number) + " not 96-char\n";
        return false;
    }
    return true;
}

bool same_in_all_fonts(const Joiner& joiner, size_t field) {
    const uint8_t first = joiner.font_buffer[0][field];
    return joiner.font_buffer[1][field] == first && joiner.font_buffer[2][field] == first;
}

// The fonts must share their row layout, and the third must hold the 64 records taken from it:
// the joining then never reaches past what was read.
bool check_fonts(Joiner& joiner, std::string& out) {
    if (!same_in_all_fonts(joiner, PIF_BYTES_PER_ROW)) {
        out += "\nBytes/row not all equal.\n";
        return false;
    }
    if (!same_in_all_fonts(joiner, PIF_ROWS_PER_CHAR)) {
        out += "\nRows per character not all equal.\n";
        return false;
    }
    joiner.record_size = record_size(joiner.font_buffer[0]);
    const size_t needed =
        PIF_HEADER_SIZE + 2 * THIRD_FONT_BLOCK_RECORDS * size_t{joiner.record_size};
    if (joiner.font_length[2] < needed) {
        out += "Font 3 too short\n";
        return false;
    }
    return true;
}

// Writes the first font's header marked as a 256-character font, then characters 0-31 from
// the third font, everything the first font holds after its header, characters 128-159 from
// the third font and everything the second font holds after its header.
bool write_output(Joiner& joiner, std::string& out) {
    FontBuffer& first = joiner.font_buffer[0];
    const FontBuffer& second = joiner.font_buffer[1];
    const FontBuffer& third = joiner.font_buffer[2];
    first[PIF_CHARSET] = PIF_CHARSET_256;
    const size_t block = THIRD_FONT_BLOCK_RECORDS * joiner.record_size;
    const std::span<const uint8_t> pieces[] = {
        std::span(first).first(PIF_HEADER_SIZE),
        std::span(third).subspan(PIF_HEADER_SIZE, block),
        std::span(first).subspan(PIF_HEADER_SIZE, joiner.font_length[0] - PIF_HEADER_SIZE),
        std::span(third).subspan(PIF_HEADER_SIZE + block, block),
        std::span(second).subspan(PIF_HEADER_SIZE, joiner.font_length[1] - PIF_HEADER_SIZE),
    };
    const std::string& name = joiner.names[OUTPUT_NAME];
    const auto written = files::write_whole_file(name, pieces);
    if (!written) {
        out += (written.error().step == files::WriteFailure::Step::create
                    ? "\nCan not create output file.\n"
                    : "\nCan not write output file.\n");
        return false;
    }
    out += name;
    out += " created as 256-character font.";
    return true;
}

int join_fonts(char** argv, Joiner& joiner, std::string& out) {
    if (!build_names(argv, joiner, out)) {
        return EXIT_FAILED;
    }
    for (size_t index = 0; index < FONT_COUNT; ++index) {
        if (!load_font(index, joiner, out)) {
            return EXIT_FAILED;
        }
    }
    if (!check_fonts(joiner, out) || !write_output(joiner, out)) {
        return EXIT_FAILED;
    }
    return EXIT_JOINED;
}

} // namespace

int run_kernweld(int argc, char** argv, std::string& out) {
    // The three font buffers (48 000 bytes) live on the stack, so there is no allocation that
    // could fail once the program has started.
    Joiner joiner;
    if (argc < static_cast<int>(NAME_COUNT) + 1) {
        print_usage(out);
        return EXIT_FAILED;
    }
    return join_fonts(argv, joiner, out);
}

} // namespace font_joiner
