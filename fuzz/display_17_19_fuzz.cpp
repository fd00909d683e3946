// The display modules of modes 17 and 19 on arbitrary pictures, palette files and requests,
// through the modelled PC: they never read or write outside their buffers, give back the DOS
// memory they take and leave a caller's block in place, leave no file open, load the palette
// exactly when its file holds 768 bytes, and a window exclusive-ored in twice leaves the
// screen as it was.
//
// Input: a settings byte (bit 0: mode 19; bit 1: the caller holds window_buffer; bit 2: a name
// beginning with a digit, no file read; bits 3-5: the free DOS memory; bit 6: the caller's
// segment is any number rather than a block), the nine request values as single bytes, the
// palette file's length (16 bits; 0: no palette file) and the palette file, two name bytes,
// a segment (16 bits), then the picture.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "pc/bios.h"
#include "pc/machine.h"
#include "sprite_cutter/display/display_17_19.h"

namespace {

using sprite_cutter::DisplayRequest;

constexpr std::array<unsigned, 8> MEMORY_KB{600, 0, 1, 16, 37, 38, 63, 640};
constexpr uint8_t BIOS_MODE_17 = 0x11;
constexpr uint8_t BIOS_MODE_19 = 0x13;
constexpr std::size_t PALETTE_BYTES = 768;

struct Setup {
    bool mode_19;
    bool caller_buffer;
    bool digit_name;
    unsigned memory_kb;
    bool any_segment;
    std::array<uint8_t, 9> request;
    std::span<const uint8_t> palette;
    std::string name;
    uint16_t segment;
    std::span<const uint8_t> picture;
};

// A name character that is neither a separator nor a ".".
char name_character(uint8_t byte) {
    const char c = static_cast<char>('0' + byte % 43); // digits, some signs, capitals
    return (c == '/' || c == '\\' || c == '.' || c == ':') ? 'X' : c;
}

Setup read_setup(fuzz::InputReader& input) {
    Setup s{};
    const uint8_t settings = input.byte();
    s.mode_19 = (settings & 1) != 0;
    s.caller_buffer = (settings & 2) != 0;
    s.digit_name = (settings & 4) != 0;
    s.memory_kb = MEMORY_KB[(settings >> 3) & 7];
    s.any_segment = (settings & 0x40) != 0;
    for (uint8_t& value : s.request) {
        value = input.byte();
    }
    s.request[2] &= 3; // a line delay of up to 300 idle rounds is enough to run it
    s.palette = input.piece(input.u16());
    const char second = name_character(input.byte());
    const char third = name_character(input.byte());
    s.name = std::string(1, s.digit_name ? static_cast<char>('0' + third % 10) : 'P') + second +
             third + ".PCX";
    s.segment = input.u16();
    s.picture = input.rest();
    return s;
}

uint16_t show(pc::Machine& pc, const Setup& s, uint16_t buffer_segment) {
    const auto& r = s.request;
    const DisplayRequest request{r[0], r[1], r[2], r[3],           r[4],          r[5],
                                 r[6], r[7], r[8], s.name.c_str(), buffer_segment};
    return s.mode_19 ? sprite_cutter::display_picture_19(pc, request)
                     : sprite_cutter::display_picture_17(pc, request);
}

// The caller's segment: a block of the whole screen's size when DOS has it, or any number.
uint16_t caller_segment(pc::Machine& pc, const Setup& s) {
    if (!s.caller_buffer) {
        return 0;
    }
    if (s.any_segment) {
        return s.segment;
    }
    const auto block = pc.memory.allocate(s.mode_19 ? 4000 : 2400);
    return block ? block.value() : 0;
}

void check_result(uint16_t result, const Setup& s, const pc::Machine& pc) {
    const uint8_t letter = static_cast<uint8_t>(result);
    fuzz::check(letter == sprite_cutter::DISPLAY_NO_ERROR ||
                    letter == sprite_cutter::DISPLAY_ERROR_MEMORY ||
                    letter == sprite_cutter::DISPLAY_ERROR_OPEN ||
                    letter == sprite_cutter::DISPLAY_ERROR_READ,
                "an unexpected error letter");
    if (!s.mode_19) {
        fuzz::check((result >> 8) == 0, "mode 17 reports a palette");
        return;
    }
    const bool loaded = s.palette.size() >= PALETTE_BYTES;
    fuzz::check((result >> 8) ==
                    (loaded ? sprite_cutter::PALETTE_LOADED : sprite_cutter::PALETTE_NOT_LOADED),
                "the palette status does not follow the palette file");
    for (std::size_t i = 0; loaded && i < 256; ++i) {
        const auto& colour = pc.video.dac()[i];
        fuzz::check(colour.red == (s.palette[3 * i] & 0x3F) &&
                        colour.green == (s.palette[3 * i + 1] & 0x3F) &&
                        colour.blue == (s.palette[3 * i + 2] & 0x3F),
                    "the colours are not the palette file's");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const Setup s = read_setup(input);
    const fuzz::InFolder here(fuzz::scratch_folder());
    fuzz::write_file(s.name, s.picture);
    const std::string palette_name = s.name.substr(0, s.name.find('.') + 1) + "p13";
    if (s.palette.empty()) {
        std::remove(palette_name.c_str());
    } else {
        fuzz::write_file(palette_name, s.palette);
    }

    pc::Machine pc(fuzz::fonts(), pc::MachineSettings{s.memory_kb});
    pc::bios::set_video_mode(pc, s.mode_19 ? BIOS_MODE_19 : BIOS_MODE_17);
    const uint16_t segment = caller_segment(pc, s);
    const unsigned free_before = pc.memory.free_paragraphs();
    const auto blank = pc.video.plane(0);
    const std::vector<uint8_t> before(blank.begin(), blank.end());

    const uint16_t result = show(pc, s, segment);
    check_result(result, s, pc);
    fuzz::check(pc.memory.free_paragraphs() == free_before, "DOS memory not given back");
    fuzz::check(pc.files.open_count() == 0, "a file is left open");
    if (s.request[1] == 1 && static_cast<uint8_t>(result) == sprite_cutter::DISPLAY_NO_ERROR) {
        show(pc, s, segment);
        const auto after = pc.video.plane(0);
        fuzz::check(std::equal(after.begin(), after.end(), before.begin()),
                    "the window exclusive-ored in twice does not restore the screen");
    }
    std::remove(s.name.c_str());
    return 0;
}
