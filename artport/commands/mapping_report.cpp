// Groups the picture's colours by the display colour each became, and names the groups worth
// an artist's look.
#include "artport/commands/mapping_report.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "artport/views/display_colours.h"

namespace artport {

namespace {

// Turns the fate of each picture colour into lines of text, grouped by display colour.
// mapping_report sorts the fates into groups by display number, passes over groups with nothing to
// tell, and has group_line write the others. The heading needs the totals counted on that way, so
// it is built last and put in front. A picture of too many colours gets its one line before any
// grouping.
std::string hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

std::string pixels_text(uint32_t pixels) {
    return std::to_string(pixels) + (pixels == 1 ? " pixel" : " pixels");
}

std::string display_name(uint8_t number, const DisplayMode& mode, const Palette& palette) {
    const std::string head = "colour " + std::to_string(number);
    // The EGA names serve only a mode with exactly as many colours as there are names; a
    // two-colour mode and the rest fall through to the cases below.
    if (static_cast<std::size_t>(mode.colours()) == EGA_COLOUR_NAMES.size() &&
        number < EGA_COLOUR_NAMES.size()) {
        return head + " (" + EGA_COLOUR_NAMES[number] + ")";
    }
    if (mode.colours() == 2) {
        return head + (number == 0 ? " (black)" : " (white)");
    }
    // A number past the end of the palette gives "?" instead of a read outside it.
    return head + " (" + (number < palette.size() ? hex(palette[number]) : "?") + ")";
}

std::string loss_text(double lost) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", lost);
    return text;
}

bool lost_much(const ColourFate& fate) {
    return fate.lost >= LARGE_LOSS;
}

std::string fate_text(const ColourFate& fate) {
    std::string text = hex(fate.colour) + " " + pixels_text(fate.pixels);
    if (lost_much(fate)) {
        text += " lost " + loss_text(fate.lost);
    }
    return text;
}

// One display colour's line: its name, then the colours that became it, the most pixels first
// (the transparent pixels, which colour 0 holds, before them).
std::string group_line(uint8_t number, std::vector<ColourFate> group, uint32_t transparent,
                       const DisplayMode& mode, const Palette& palette) {
    // The sort is stable, so colours with equal pixel counts keep the order they had in the fates
    // and the text stays the same from run to run.
    std::stable_sort(group.begin(), group.end(),
                     [](const auto& p, const auto& q) { return p.pixels > q.pixels; });
    std::string line = "artport:   " + display_name(number, mode, palette) + ":";
    std::string sep = " ";
    if (transparent > 0) {
        line += sep + std::to_string(transparent) + " transparent pixels";
        sep = ", ";
    }
    // A group of 11 colours has 8 named, and the line ends with "and 3 more colours of" and the
    // sum of those three colours' pixels.
    const std::size_t shown = std::min(group.size(), COLOURS_A_LINE);
    for (std::size_t i = 0; i < shown; ++i) {
        line += sep + fate_text(group[i]);
        sep = ", ";
    }
    if (group.size() > shown) {
        uint32_t rest = 0;
        for (std::size_t i = shown; i < group.size(); ++i) {
            rest += group[i].pixels;
        }
        line += ", and " + std::to_string(group.size() - shown) + " more colours of " +
                pixels_text(rest);
    }
    return line + '\n';
}

} // namespace

std::string mapping_report(const std::string& output, const ColourFates& fated,
                           const DisplayMode& mode, const Palette& palette) {
    if (fated.too_many) {
        return "artport: " + output + ": the picture has more than " +
               std::to_string(MOST_COLOURS_LISTED) + " colours, too many to tell which became " +
               "one of mode " + std::to_string(mode.number) + "'s " +
               std::to_string(palette.size()) + " (--preview shows the conversion)\n";
    }
    const std::vector<ColourFate>& fates = fated.colours;
    const uint32_t transparent = fated.transparent;
    // The map keeps its keys in ascending order, so the lines run from the lowest display number
    // to the highest.
    std::map<uint8_t, std::vector<ColourFate>> groups;
    for (const ColourFate& fate : fates) {
        groups[fate.display].push_back(fate);
    }
    std::size_t merged = 0, far = 0;
    std::string lines;
    for (const auto& [number, group] : groups) {
        const uint32_t hidden = number == 0 ? transparent : 0; // what colour 0 holds besides
        // The transparent pixels count as one more sharer of colour 0: one opaque colour there
        // beside 50 transparent pixels gives 1 + 1 = 2, enough for a line.
        const std::size_t sharing = group.size() + (hidden > 0 ? 1 : 0);
        const auto far_ones =
            static_cast<std::size_t>(std::count_if(group.begin(), group.end(), lost_much));
        if (sharing < 2 && far_ones == 0) {
            continue;
        }
        // Counts the picture's colours, not the display colours: shared groups of 3 and 2 add 5.
        // The transparent pixels are not added.
        merged += sharing > 1 ? group.size() : 0;
        far += far_ones;
        lines += group_line(number, group, hidden, mode, palette);
    }
    if (lines.empty()) {
        return lines;
    }
    std::vector<std::string> counts;
    if (merged > 0) {
        counts.push_back(std::to_string(merged) + " became one display colour with another" +
                         (transparent > 0 ? " or with the transparent pixels" : ""));
    }
    if (far > 0) {
        counts.push_back(std::to_string(far) + " lost " +
                         std::to_string(static_cast<int>(LARGE_LOSS)) +
                         " or more of CIELAB distance");
    }
    std::string head = "artport: " + output + ": of the picture's " + std::to_string(fates.size()) +
                       " colours in mode " + std::to_string(mode.number) + ", ";
    // At least one count is present here, since a group gets a line only when it is shared or
    // holds a colour that moved far.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        head += (i == 0 ? "" : "; ") + counts[i];
    }
    return head + ":\n" + lines;
}

} // namespace artport
