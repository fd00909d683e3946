// libimagequant's quantisation and remapping, through the table of the library loaded at the
// first call; its objects are owned here so every way out frees them.
#include "artport/colours/quantise.h"

#include <memory>

#include "artport/colours/imagequant_library.h"

namespace artport {

namespace {

// An object of libimagequant's that its own destroy function frees.
template <typename Object> using Owned = std::unique_ptr<Object, void (*)(Object*)>;

constexpr int DAC_POSTERIZATION = 2; // the two low bits of 8 the colour registers do not hold
constexpr double SRGB_GAMMA = 0.0;   // libimagequant's default: the values are sRGB

common::Failure<std::string> liq_failed(const char* step) {
    return common::fail(std::string("cannot choose the colours: libimagequant ") + step);
}

// The remapped pixels and the chosen colours of a quantised picture.
common::Result<Quantised, std::string> remapped(const ImagequantLibrary& liq, liq_result* result,
                                                liq_image* image, std::size_t pixel_count) {
    Quantised out;
    out.pixels.resize(pixel_count);
    if (liq.write_remapped_image(result, image, out.pixels.data(), out.pixels.size()) != LIQ_OK) {
        return liq_failed("could not remap the picture");
    }
    const liq_palette* palette = liq.get_palette(result);
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        out.palette.push_back(Rgb{c.r, c.g, c.b});
        if (c.a == 0 && out.transparent < 0) {
            out.transparent = static_cast<int>(i);
        }
    }
    return out;
}

} // namespace

common::Result<Quantised, std::string> quantise(const std::vector<uint8_t>& rgba, int width,
                                                int height, int colours, bool diffuse) {
    const auto& library = imagequant_library();
    if (!library) {
        return common::fail("cannot choose the colours: " + library.error());
    }
    const ImagequantLibrary& liq = library.value();
    const Owned<liq_attr> attr(liq.attr_create(), liq.attr_destroy);
    if (!attr || liq.set_max_colors(attr.get(), colours) != LIQ_OK ||
        liq.set_min_posterization(attr.get(), DAC_POSTERIZATION) != LIQ_OK) {
        return liq_failed("refused its settings");
    }
    const Owned<liq_image> image(
        liq.image_create_rgba(attr.get(), rgba.data(), width, height, SRGB_GAMMA),
        liq.image_destroy);
    liq_result* raw = nullptr;
    if (!image || liq.image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
        return liq_failed("could not quantise the picture");
    }
    const Owned<liq_result> result(raw, liq.result_destroy);
    liq.set_dithering_level(result.get(), diffuse ? 1.0f : 0.0f);
    return remapped(liq, result.get(), image.get(), static_cast<std::size_t>(width) * height);
}

} // namespace artport
