// The sprites' pixel art. Each sprite is symmetric, so only its left half is written down:
// one hex digit per pixel for the EGA colour number, '.' for see-through.
#include "samples/sprite_art.h"

#include <array>
#include <string_view>

namespace samples {
namespace {

// Turns rows of text into canvas pixels. draw_sprite gives the canvas a box and a test, the test
// scales a scene point back to an art pixel, and sprite_pixel finds its character in the table
// chosen by art_of and decodes it. The tables are checked during compilation, so the lookup can
// index and decode without checking the art again.
constexpr int HALF = SPRITE_SIZE / 2;
using HalfArt = std::array<std::string_view, SPRITE_SIZE>;

constexpr HalfArt FIGHTER = {
    ".......F", "......7F", "......79", "......9B", ".....79B", ".....7BB", "..C..77F", "..C.777F",
    ".CC7777F", ".C477887", "C4477887", "C4477887", "C4.87787", "...8.887", "......E.", "......4.",
};

constexpr HalfArt ROCKET = {
    ".......C", "......CC", "......CC", "......FF", ".....FF7", ".....F19", ".....F9B", ".....F99",
    ".....FF7", ".....FF7", "....CFF7", "...CCF77", "..CC.F77", "..C..888", "......EE", ".......E",
};

constexpr HalfArt SAUCER = {
    "........", "........", "........", "......DD", ".....DFD", "....DDFD", "....DDDD", "..333333",
    ".3BBBBBB", "77777777", "7E77C77E", ".8888888", "...88888", ".....8..", "....8...", "........",
};

constexpr HalfArt BUG = {
    "........", "..A.....", "...A....", "....A...", ".....222", "....2FA2", "....20A2", "..A22222",
    ".AAA2222", "AAAA2A22", "AAA22222", ".A.22A22", "...22222", "....2222", ".....2.2", "....2...",
};

// A sprite without a case of its own ends up as BUG, so a new enumerator needs its case here.
constexpr const HalfArt& art_of(Sprite sprite) {
    switch (sprite) {
    case Sprite::fighter:
        return FIGHTER;
    case Sprite::rocket:
        return ROCKET;
    case Sprite::saucer:
        return SAUCER;
    case Sprite::bug:
        break;
    }
    return BUG;
}

// sprite_pixel relies on these rules: a short row would be indexed past its end, and a lower-case
// digit would decode to a wrong number. A row left out of a table is an empty view and fails the
// length test.
constexpr bool well_formed(const HalfArt& art) {
    for (std::string_view row : art) {
        if (row.size() != HALF) {
            return false;
        }
        for (char c : row) {
            const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
            if (!hex && c != '.') {
                return false;
            }
        }
    }
    return true;
}

// New art is checked only once it is added to this list.
static_assert(well_formed(FIGHTER) && well_formed(ROCKET) && well_formed(SAUCER) &&
              well_formed(BUG));

} // namespace

std::optional<uint8_t> sprite_pixel(Sprite sprite, int x, int y) {
    if (x < 0 || y < 0 || x >= SPRITE_SIZE || y >= SPRITE_SIZE) {
        return std::nullopt;
    }
    // Column 8 reads 7 and column 15 reads 0.
    const int column = x < HALF ? x : SPRITE_SIZE - 1 - x; // the right half mirrors the left
    const char c = art_of(sprite)[y][column];
    if (c == '.') {
        return std::nullopt;
    }
    // In ASCII the digits come before the letters, so one comparison separates them: 'C' gives 12.
    return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
}

void draw_sprite(Canvas& canvas, Sprite sprite, int x, int y, int zoom) {
    const Box box{x, y, SPRITE_SIZE * zoom, SPRITE_SIZE * zoom};
    canvas.fill_where(box, [=](double sx, double sy) {
        // The division undoes the zoom and the cast drops the fraction: at zoom 2, a point 5.5
        // units from the left edge falls in art column 2.
        return sprite_pixel(sprite, static_cast<int>((sx - x) / zoom),
                            static_cast<int>((sy - y) / zoom));
    });
}

} // namespace samples
