// The converter on arbitrary CGA input files, screen dumps and packed pictures alike, through
// the modelled PC: the conversion never reads or writes outside its buffers, and the PCX file
// it writes of the picture loads back in the sprite cutter's EGA display in the same mode as
// exactly the bit planes the conversion drew.
//
// Input: a settings byte (bits 0-1: output mode 13, 14, 16, 16), the four colours of the
// colour map, then the CGA file.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "converter/conversion.h"
#include "converter/converter.h"
#include "converter/pcx_writer.h"
#include "fuzz/fuzz_support.h"
#include "pc/bios.h"
#include "pc/machine.h"
#include "sprite_cutter/display/ega_display.h"

namespace {

constexpr std::array<int16_t, 4> MODES{converter::MODE_13, converter::MODE_14, converter::MODE_16,
                                       converter::MODE_16};

void set_name(converter::NameField& buffer, const char* name) {
    buffer.fill('\0');
    std::copy_n(name, std::strlen(name), buffer.begin());
}

std::vector<std::vector<uint8_t>> planes_of(const pc::Machine& pc) {
    std::vector<std::vector<uint8_t>> planes;
    for (int k = 0; k < 4; ++k) {
        const auto plane = pc.video.plane(k);
        planes.emplace_back(plane.begin(), plane.end());
    }
    return planes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const int16_t mode = MODES[input.byte() & 3];
    std::array<uint8_t, converter::COLOUR_MAP_SIZE> colour_map{};
    for (uint8_t& colour : colour_map) {
        colour = input.byte(); // the colour dialog keeps any 8-bit number
    }
    const fuzz::InFolder here(fuzz::scratch_folder());
    fuzz::write_file("IN.CGA", input.rest());

    pc::Machine pc(fuzz::fonts());
    const auto app = std::make_unique<converter::Converter>(pc);
    set_name(app->input_name, "IN.CGA");
    set_name(app->output_name, "OUT.PCX");
    app->output_mode = mode;
    app->colour_map = colour_map;
    fuzz::check(converter::convert_picture(*app), "an input file that exists is not converted");
    const auto drawn = planes_of(pc);
    fuzz::check(converter::write_pcx_file(*app) == converter::PcxWrite::written,
                "the PCX file is not written");

    pc::bios::set_video_mode(pc, static_cast<uint8_t>(mode));
    const uint16_t status = sprite_cutter::display_picture_ega(pc, "OUT.PCX");
    fuzz::check(status == sprite_cutter::LOAD_STATUS_OK, "the written picture does not load");
    fuzz::check(planes_of(pc) == drawn, "the written picture loads as other planes");
    return 0;
}
