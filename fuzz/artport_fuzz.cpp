// artport's readers on arbitrary files: the PNG reader, and the pictures of a PCX (in every
// mode), a sprite file, a CGA picture and a .PIF font, and the picture doctor on each. None may
// crash; a PNG decodes to the size its header gives, within the limit asked; every picture
// has one colour number a pixel, each inside its palette; `info` ends with 0, 1 or 2.
//
// Input: a settings byte (bits 0-2: the kind of file, bits 3-5: the mode asked for), then the
// file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "artport/commands/command_line.h"
#include "artport/readers/png_reader.h"
#include "artport/views/file_pictures.h"
#include "formats/display_modes.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* NAMES[] = {"IN.PNG", "IN.PCX", "IN.SPE", "IN.SPH",
                                 "IN.SPM", "IN.CGA", "IN.PIF", "IN.P13"};

// The mode asked for by bits 3-5: none, each display mode in the table's order, then none.
int mode_asked(uint8_t settings) {
    const std::size_t index = (settings >> 3) & 7;
    const auto& modes = formats::DISPLAY_MODES;
    return index >= 1 && index <= modes.size() ? modes[index - 1].number : 0;
}
constexpr int PNG_LIMIT = 640;

void check_png(std::span<const uint8_t> file) {
    const auto picture = artport::read_png(file, PNG_LIMIT, PNG_LIMIT);
    if (!picture) {
        fuzz::check(!picture.error().reason.empty() ||
                        picture.error().kind == artport::PngFault::Kind::too_large,
                    "a PNG refused without a reason");
        return;
    }
    const auto& p = picture.value();
    fuzz::check(p.width >= 1 && p.height >= 1 && p.width <= PNG_LIMIT && p.height <= PNG_LIMIT,
                "a PNG beyond the limit was decoded");
    fuzz::check(p.indexed ? p.indices.size() == p.pixel_count()
                          : p.rgba.size() == p.pixel_count() * 4,
                "the pixels are not the header's size");
    for (std::size_t i = 0; p.indexed && i < p.indices.size(); ++i) {
        fuzz::check(p.indices[i] < p.palette.size(), "a colour number outside the PNG's palette");
    }
}

void check_picture(const std::string& name, int mode) {
    const auto picture = artport::picture_of_file(name, artport::ViewRequest{mode, ""});
    if (!picture) {
        fuzz::check(picture.error().message.rfind(name, 0) == 0, "a failure not naming the file");
        return;
    }
    const auto& p = picture.value();
    fuzz::check(p.pixels.size() == static_cast<std::size_t>(p.width) * p.height,
                "a picture not of its size");
    for (const uint8_t index : p.pixels) {
        fuzz::check(index < p.palette.size(), "a colour number outside the palette");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const uint8_t settings = input.byte();
    const auto file = input.rest();
    const std::string name = NAMES[settings & 7];
    const fuzz::InFolder in(fuzz::scratch_folder());
    fuzz::write_file(name, file);
    if ((settings & 7) == 0) {
        check_png(file);
    } else {
        check_picture(name, mode_asked(settings));
    }
    const char* argv[] = {"artport", "info", name.c_str()};
    std::string out, err;
    const int status = artport::run_artport(3, argv, out, err);
    fuzz::check(status >= 0 && status <= 2, "info ended with a status other than 0, 1 or 2");
    return 0;
}
