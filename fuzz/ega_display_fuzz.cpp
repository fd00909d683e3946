// The EGA planar display on arbitrary file contents, through the modelled PC: it never reads
// or writes outside its buffers, gives back all the DOS memory it takes, leaves no file open,
// reports a file shorter than a header as "F" with the bytes read, and draws the same picture
// with the same status whether its read-ahead block is the full 4032 paragraphs or whatever
// little DOS has.
//
// Input: a settings byte (bits 0-1: display mode 13, 14, 16, 16; bits 2-4: the free DOS
// memory of the second run), then the picture file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "pc/bios.h"
#include "pc/machine.h"
#include "pcx/pcx_header.h"
#include "sprite_cutter/display/ega_display.h"

namespace {

constexpr std::array<uint8_t, 4> MODES{13, 14, 16, 16};
// Free memory in KB: from none at all to blocks far smaller than a picture's data.
constexpr std::array<unsigned, 8> MEMORY_KB{600, 0, 1, 2, 5, 17, 63, 640};

struct Shown {
    uint16_t status = 0;
    std::vector<std::vector<uint8_t>> planes;
};

Shown show(const std::string& name, uint8_t mode, unsigned memory_kb) {
    pc::Machine pc(fuzz::fonts(), pc::MachineSettings{memory_kb});
    pc::bios::set_video_mode(pc, mode);
    const unsigned free_before = pc.memory.free_paragraphs();
    Shown shown;
    shown.status = sprite_cutter::display_picture_ega(pc, name.c_str());
    fuzz::check(pc.memory.free_paragraphs() == free_before, "DOS memory not given back");
    fuzz::check(pc.files.open_count() == 0, "the picture file is left open");
    for (int k = 0; k < 4; ++k) {
        const auto plane = pc.video.plane(k);
        shown.planes.emplace_back(plane.begin(), plane.end());
    }
    return shown;
}

void check_status(uint16_t status, std::size_t file_size) {
    const uint8_t letter = static_cast<uint8_t>(status >> 8);
    const uint8_t code = static_cast<uint8_t>(status);
    fuzz::check(letter == sprite_cutter::LOAD_NO_ERROR ||
                    letter == sprite_cutter::LOAD_ERROR_FILE ||
                    letter == sprite_cutter::LOAD_ERROR_MEMORY ||
                    letter == sprite_cutter::LOAD_ERROR_PICTURE,
                "an unexpected status letter");
    fuzz::check(letter != sprite_cutter::LOAD_NO_ERROR || code == sprite_cutter::LOAD_CODE_NONE,
                "no error, but a code");
    if (file_size < pcx::HEADER_SIZE) {
        fuzz::check(letter == sprite_cutter::LOAD_ERROR_FILE && code == file_size,
                    "a short header is not \"F\" with the bytes read");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const uint8_t settings = input.byte();
    const uint8_t mode = MODES[settings & 3];
    const unsigned memory_kb = MEMORY_KB[(settings >> 2) & 7];
    const auto file = input.rest();
    const std::string name = (fuzz::scratch_folder() / "PICTURE.PCX").string();
    fuzz::write_file(name, file);

    const Shown full = show(name, mode, 600);
    check_status(full.status, file.size());
    fuzz::check((full.status >> 8) != sprite_cutter::LOAD_ERROR_MEMORY, "600 KB is not enough");
    const Shown small = show(name, mode, memory_kb);
    check_status(small.status, file.size());
    if ((small.status >> 8) != sprite_cutter::LOAD_ERROR_MEMORY) {
        fuzz::check(small.status == full.status, "the status depends on the read-ahead block");
        fuzz::check(small.planes == full.planes, "the picture depends on the read-ahead block");
    }
    return 0;
}
