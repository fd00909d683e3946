// The palette strip: drawn square by square, and read back square by square, refusing any
// square that is not of one colour, so that a picture that is not a strip is not taken for one.
#include "artport/palettes/png_palette.h"

#include <algorithm>

#include "artport/writers/png_writer.h"

namespace artport {

namespace {

// Converts between a palette and a picture of flat squares, in both directions. The writing side
// builds an indexed picture whose colour numbers are the palette positions and hands it to the PNG
// encoder with an alpha list. The reading side walks the squares in the same order, left to right
// and then down, and classifies each as a colour, empty or mixed. It takes the squares per row
// from the picture's width, so a strip of another width is read as well.
constexpr uint8_t TRANSPARENT = 0;
constexpr uint8_t OPAQUE = 255;

// What a square of the strip holds.
struct Square {
    enum class Kind { colour, empty, mixed } kind;
    Rgb colour;
};

// Compares each pixel with the square's top-left one, first by opacity and then, for opaque
// squares, by colour. The square must lie wholly inside the picture, which colours_of_strip
// ensures by checking the size first.
Square square_at(const RgbaPicture& picture, int left, int top) {
    const auto at = [&](int x, int y) {
        return static_cast<std::size_t>(top + y) * picture.width + left + x;
    };
    const bool opaque = picture.opaque(at(0, 0));
    const Rgb colour = picture.colour(at(0, 0));
    for (int y = 0; y < PALETTE_SQUARE_SIDE; ++y) {
        for (int x = 0; x < PALETTE_SQUARE_SIDE; ++x) {
            const std::size_t i = at(x, y);
            // Colour is compared only in opaque squares, so transparent pixels may hide differing
            // colours and still make an empty square.
            if (picture.opaque(i) != opaque || (opaque && picture.colour(i) != colour)) {
                return {Square::Kind::mixed, {}};
            }
        }
    }
    return {opaque ? Square::Kind::colour : Square::Kind::empty, colour};
}

// Squares are counted from 1 in messages: number 17 in a full-width strip is "the square 18" at
// 16,16.
std::string square_text(int number, int left, int top) {
    return "the square " + std::to_string(number + 1) + " (its top-left pixel at " +
           std::to_string(left) + "," + std::to_string(top) + ")";
}

} // namespace

common::Result<std::vector<uint8_t>, std::string> palette_strip_png(const Palette& colours) {
    const int count = static_cast<int>(colours.size());
    const int across = std::min(count, PALETTE_SQUARES_A_ROW);
    const int rows = (count + PALETTE_SQUARES_A_ROW - 1) / PALETTE_SQUARES_A_ROW;
    IndexedPicture strip{
        across * PALETTE_SQUARE_SIDE, rows * PALETTE_SQUARE_SIDE, {}, colours, 1, 1};
    std::vector<uint8_t> alpha;
    // True only when a second or later row is partly filled: 20 colours give 16 across and 2 rows,
    // 32 squares for 20 colours. Fewer than 16 colours narrow the strip instead. As 256 colours
    // fill their rows exactly, the extra entry never takes the palette beyond 256.
    const bool short_row = across * rows > count;
    if (short_row) { // one more colour, transparent, for the squares without one
        strip.palette.push_back(Rgb{});
        alpha.assign(colours.size(), OPAQUE);
        alpha.push_back(TRANSPARENT);
    }
    strip.pixels.resize(static_cast<std::size_t>(strip.width) * strip.height);
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 0; x < strip.width; ++x) {
            const int number =
                y / PALETTE_SQUARE_SIDE * PALETTE_SQUARES_A_ROW + x / PALETTE_SQUARE_SIDE;
            // Squares past the last colour share the transparent entry at position `count`: with
            // 20 colours, squares 20 to 31 all get 20.
            strip.pixels[static_cast<std::size_t>(y) * strip.width + x] =
                static_cast<uint8_t>(std::min(number, count));
        }
    }
    return encode_png_with_alpha(strip, alpha);
}

common::Result<Palette, std::string> colours_of_strip(const std::string& name,
                                                      const RgbaPicture& picture) {
    if (picture.width % PALETTE_SQUARE_SIDE != 0 || picture.height % PALETTE_SQUARE_SIDE != 0) {
        return common::fail(name + ": " + std::to_string(picture.width) + " x " +
                            std::to_string(picture.height) +
                            " pixels is not a strip of whole 16 x 16 squares, one a colour");
    }
    const int across = picture.width / PALETTE_SQUARE_SIDE;
    const int down = picture.height / PALETTE_SQUARE_SIDE;
    Palette colours;
    bool ended = false;
    for (int number = 0; number < across * down; ++number) {
        const int left = number % across * PALETTE_SQUARE_SIDE;
        const int top = number / across * PALETTE_SQUARE_SIDE;
        const Square square = square_at(picture, left, top);
        if (square.kind == Square::Kind::mixed) {
            return common::fail(name + ": " + square_text(number, left, top) +
                                " is not of one colour: a palette PNG is a strip of 16 x 16 "
                                "squares, one a colour");
        }
        if (square.kind == Square::Kind::colour && ended) {
            return common::fail(name + ": " + square_text(number, left, top) +
                                " has a colour after a transparent square, which ends the "
                                "palette");
        }
        // Once set this stays set, because a later colour has already returned a fault above; only
        // more empty squares may follow.
        ended = square.kind == Square::Kind::empty;
        if (!ended) {
            colours.push_back(square.colour);
        }
    }
    return colours;
}

} // namespace artport
