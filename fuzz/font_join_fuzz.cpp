// The font joiner on three arbitrary fonts: it joins exactly when the fonts are three whole
// 96-character fonts of one row layout and the third holds the 64 glyphs taken from it; the
// joined font is then the pieces of the three fonts in their order, and otherwise the earlier
// output font is left as it was. Nothing but the four fonts is ever left in the folder.
//
// Input: the lengths of the first and second font (16 bits each, low byte first), the first
// font, the second, and the third as the rest.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "font_joiner/font_joiner.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr std::size_t BUFFER = 16000; // what the joiner reads of a font
constexpr std::size_t HEADER = 32;
constexpr uint8_t FONT_96 = 0xFF;
constexpr uint8_t FONT_256 = 0x45;
const Bytes OLD_OUTPUT{'o', 'l', 'd', ' ', 'f', 'o', 'n', 't'};

Bytes read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void append(Bytes& out, std::span<const uint8_t> font, std::size_t from, std::size_t count) {
    out.insert(out.end(), font.begin() + static_cast<long>(from),
               font.begin() + static_cast<long>(from + count));
}

// The joined font the three fonts make, or nothing when they may not be joined.
std::optional<Bytes> expected_join(std::array<std::span<const uint8_t>, 3> fonts) {
    for (auto& font : fonts) {
        font = font.first(std::min(font.size(), BUFFER));
        if (font.size() < HEADER || font[6] != FONT_96) {
            return std::nullopt;
        }
    }
    for (const std::size_t field : {4, 5}) {
        if (fonts[1][field] != fonts[0][field] || fonts[2][field] != fonts[0][field]) {
            return std::nullopt;
        }
    }
    const std::size_t record = std::size_t{fonts[0][4]} * fonts[0][5] + 1;
    const std::size_t block = 32 * record;
    if (fonts[2].size() < HEADER + 2 * block) {
        return std::nullopt;
    }
    Bytes joined(fonts[0].begin(), fonts[0].begin() + HEADER);
    joined[6] = FONT_256;
    append(joined, fonts[2], HEADER, block);
    append(joined, fonts[0], HEADER, fonts[0].size() - HEADER);
    append(joined, fonts[2], HEADER + block, block);
    append(joined, fonts[1], HEADER, fonts[1].size() - HEADER);
    return joined;
}

std::vector<std::string> folder_names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const uint16_t first_length = input.u16();
    const uint16_t second_length = input.u16();
    const std::array<std::span<const uint8_t>, 3> fonts{input.piece(first_length),
                                                        input.piece(second_length), input.rest()};
    const fs::path& folder = fuzz::scratch_folder();
    const std::array<std::string, 4> names{"A", "B", "C", "OUT"};
    for (std::size_t i = 0; i < 3; ++i) {
        fuzz::write_file(folder / (names[i] + ".PIF"), fonts[i]);
    }
    fuzz::write_file(folder / "OUT.PIF", OLD_OUTPUT);

    std::array<std::string, 5> arguments{"kernweld"};
    for (std::size_t i = 0; i < 4; ++i) {
        arguments[i + 1] = (folder / names[i]).string();
    }
    std::array<char*, 6> argv{};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        argv[i] = arguments[i].data();
    }
    std::string report;
    const int status = font_joiner::run_kernweld(5, argv.data(), report);

    const std::optional<Bytes> expected = expected_join(fonts);
    fuzz::check((status == 0) == expected.has_value(),
                "joined when it should not, or not when it should");
    fuzz::check(read_bytes(folder / "OUT.PIF") == expected.value_or(OLD_OUTPUT),
                "the output font is not what the fonts make, or the old one was lost");
    fuzz::check(folder_names(folder) ==
                    std::vector<std::string>{"A.PIF", "B.PIF", "C.PIF", "OUT.PIF"},
                "a file is left behind in the folder");
    return 0;
}
