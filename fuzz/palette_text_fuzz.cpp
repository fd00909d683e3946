// The palette readers on arbitrary files: the GIMP, JASC and hex texts and the .act bytes. None
// may crash; a refusal names the file; colours read come back unchanged when their own
// writer writes them and the reader reads that again.
//
// Input: a settings byte (its value modulo 4: .gpl, .pal, .hex, .act), then the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "artport/palettes/binary_palettes.h"
#include "artport/palettes/text_palettes.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr std::size_t MOST_COLOURS = 256;

using Parsed = common::Result<artport::Palette, std::string>;

void check_refusal(const Parsed& parsed, const std::string& name) {
    fuzz::check(parsed.ok() || parsed.error().rfind(name + ": ", 0) == 0,
                "a refusal not naming the file");
}

// The colours written as text by `write`, read again by `read`, are the colours.
template <class Write, class Read>
void check_text(const std::string& name, std::string_view text, Read read, Write write) {
    const Parsed parsed = read(name, text);
    check_refusal(parsed, name);
    if (!parsed || parsed.value().empty() || parsed.value().size() > MOST_COLOURS) {
        return;
    }
    const std::string again = write(parsed.value());
    const Parsed reread = read(name, again);
    fuzz::check(reread.ok() && reread.value() == parsed.value(),
                "colours written and read again changed");
}

void check_act(std::span<const uint8_t> bytes) {
    const auto read = artport::parse_act_palette("IN.ACT", bytes, true);
    fuzz::check(read.ok() || read.error().rfind("IN.ACT: ", 0) == 0,
                "a refusal not naming the file");
    if (!read) {
        return;
    }
    const auto colours = read.value().colours;
    fuzz::check(!colours.empty() && colours.size() <= MOST_COLOURS, "an .act beyond 256 colours");
    const auto again = artport::act_palette_bytes(colours);
    const auto reread = artport::parse_act_palette("IN.ACT", again, true);
    fuzz::check(reread.ok() && reread.value().colours == colours,
                "colours written and read again changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const int format = input.byte() % 4;
    const auto bytes = input.rest();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    switch (format) {
    case 0:
        check_text("IN.GPL", text, artport::parse_gimp_palette,
                   [](const artport::Palette& p) { return artport::gimp_palette_text(p, "IN"); });
        break;
    case 1:
        check_text("IN.PAL", text, artport::parse_jasc_palette, artport::jasc_palette_text);
        break;
    case 2:
        check_text("IN.HEX", text, artport::parse_hex_palette, artport::hex_palette_text);
        break;
    default:
        check_act(bytes);
        break;
    }
    return 0;
}
