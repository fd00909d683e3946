// libimagequant's quantisation and remapping; its objects are owned here so every way out
// frees them.
#include "artport/quantise.h"

#include <memory>

#include <libimagequant.h>

namespace artport {

namespace {

// Reduces an RGBA picture to a palette and one colour number a pixel. The settings feed the image,
// the image feeds the result, and the result gives first the remapped pixels, then the palette. A
// step that fails ends the work with a message and no partial picture.
struct AttrFree {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
};
struct ImageFree {
    void operator()(liq_image* p) const { liq_image_destroy(p); }
};
struct ResultFree {
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

constexpr int DAC_POSTERIZATION = 2; // the two low bits of 8 the colour registers do not hold
constexpr double SRGB_GAMMA = 0.0;   // libimagequant's default: the values are sRGB

files::Failure<std::string> liq_failed(const char* step) {
    return files::fail(std::string("cannot choose the colours: libimagequant ") + step);
}

} // namespace

files::Result<Quantised, std::string> quantise(const std::vector<uint8_t>& rgba, int width,
                                               int height, int colours, bool diffuse) {
    const std::unique_ptr<liq_attr, AttrFree> attr(liq_attr_create());
    // The null test comes first, so the setters run only on a real object.
    if (!attr || liq_set_max_colors(attr.get(), colours) != LIQ_OK ||
        liq_set_min_posterization(attr.get(), DAC_POSTERIZATION) != LIQ_OK) {
        return liq_failed("refused its settings");
    }
    // The image refers to rgba's memory without copying it, so rgba must hold width x height x 4
    // bytes and stay unchanged until the image is freed.
    const std::unique_ptr<liq_image, ImageFree> image(
        liq_image_create_rgba(attr.get(), rgba.data(), width, height, SRGB_GAMMA));
    liq_result* raw = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
        return liq_failed("could not quantise the picture");
    }
    const std::unique_ptr<liq_result, ResultFree> result(raw);
    liq_set_dithering_level(result.get(), diffuse ? 1.0f : 0.0f);
    Quantised out;
    // Widened before multiplying, so the product is not computed in int.
    out.pixels.resize(static_cast<std::size_t>(width) * height);
    if (liq_write_remapped_image(result.get(), image.get(), out.pixels.data(), out.pixels.size()) !=
        LIQ_OK) {
        return liq_failed("could not remap the picture");
    }
    // Read after the remapping, which may still adjust the colours.
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        out.palette.push_back(Rgb{c.r, c.g, c.b});
        // The first fully transparent entry is kept; partial alpha is dropped, as Rgb holds none.
        if (c.a == 0 && out.transparent < 0) {
            out.transparent = static_cast<int>(i);
        }
    }
    return out;
}

} // namespace artport
