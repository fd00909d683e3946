// The assignment by the Hungarian method with potentials, one row at a time along the
// shortest augmenting path: rows x rows x columns steps, at most 256 of each here.
#include "artport/colours/distinct_colours.h"

#include <algorithm>
#include <limits>
#include <map>

#include "artport/colours/colour_fates.h"
#include "artport/colours/colour_tally.h"

namespace artport {

std::vector<std::size_t> least_cost_assignment(const std::vector<double>& costs, std::size_t rows,
                                               std::size_t columns) {
    constexpr double NONE = std::numeric_limits<double>::infinity();
    auto cost = [&](std::size_t row, std::size_t column) { // both from 1
        return costs[(row - 1) * columns + (column - 1)];
    };
    // Row and column potentials; owner[j]: the row column j is assigned to (0: none), and
    // column 0 stands for the row being placed.
    std::vector<double> row_potential(rows + 1, 0), column_potential(columns + 1, 0);
    std::vector<std::size_t> owner(columns + 1, 0), came_from(columns + 1, 0);
    for (std::size_t row = 1; row <= rows; ++row) {
        owner[0] = row;
        std::size_t column = 0;
        std::vector<double> slack(columns + 1, NONE);
        std::vector<bool> reached(columns + 1, false);
        do {
            reached[column] = true;
            const std::size_t from = owner[column];
            double delta = NONE;
            std::size_t next = 0;
            for (std::size_t j = 1; j <= columns; ++j) {
                if (reached[j]) {
                    continue;
                }
                const double reduced = cost(from, j) - row_potential[from] - column_potential[j];
                if (reduced < slack[j]) {
                    slack[j] = reduced;
                    came_from[j] = column;
                }
                if (slack[j] < delta) {
                    delta = slack[j];
                    next = j;
                }
            }
            for (std::size_t j = 0; j <= columns; ++j) {
                if (reached[j]) {
                    row_potential[owner[j]] += delta;
                    column_potential[j] -= delta;
                } else {
                    slack[j] -= delta;
                }
            }
            column = next;
        } while (owner[column] != 0);
        do { // the path back, each column taken by the row before it on the path
            const std::size_t before = came_from[column];
            owner[column] = owner[before];
            column = before;
        } while (column != 0);
    }
    std::vector<std::size_t> column_of(rows, 0);
    for (std::size_t j = 1; j <= columns; ++j) {
        if (owner[j] != 0) {
            column_of[owner[j] - 1] = j - 1;
        }
    }
    return column_of;
}

namespace {

// The numbers an opaque colour may take: the first of each colour, none showing colour 0's
// colour when transparent pixels hold colour 0.
std::vector<uint8_t> choosable(const Palette& palette, bool transparent) {
    std::vector<uint8_t> numbers;
    std::vector<Rgb> seen;
    for (std::size_t n = 0; n < palette.size(); ++n) {
        const Rgb c = palette[n];
        if (std::find(seen.begin(), seen.end(), c) != seen.end() ||
            (transparent && c == palette[0])) {
            continue;
        }
        seen.push_back(c);
        numbers.push_back(static_cast<uint8_t>(n));
    }
    return numbers;
}

} // namespace

common::Result<std::vector<uint8_t>, std::string> distinct_pixels(const RgbaPicture& picture,
                                                                  const Palette& palette) {
    const bool transparent = picture.has_transparent();
    const std::vector<uint8_t> numbers = choosable(palette, transparent);
    const std::vector<ColourCount> counts = count_colours(picture);
    if (counts.size() > numbers.size()) {
        return common::fail("--keep-distinct: the picture has " + std::to_string(counts.size()) +
                            " colours, and the mode only " + std::to_string(numbers.size()) +
                            (transparent ? " besides colour 0, which its transparent pixels take"
                                         : " distinct ones"));
    }
    std::vector<double> costs(counts.size() * numbers.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        for (std::size_t j = 0; j < numbers.size(); ++j) {
            costs[i * numbers.size() + j] = static_cast<double>(counts[i].pixels) *
                                            colour_distance(counts[i].colour, palette[numbers[j]]);
        }
    }
    const std::vector<std::size_t> column_of =
        least_cost_assignment(costs, counts.size(), numbers.size());
    std::map<Rgb, uint8_t> number_of;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        number_of[counts[i].colour] = numbers[column_of[i]];
    }
    std::vector<uint8_t> out(picture.pixel_count(), 0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (picture.opaque(i)) {
            out[i] = number_of.at(picture.colour(i));
        }
    }
    return out;
}

} // namespace artport
