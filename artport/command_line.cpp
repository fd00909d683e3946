// Takes the command line apart: the command word, the names in their places and the options
// (as "--name value" or "--name=value", anywhere after the command word), each checked before
// anything is read.
#include "artport/command_line.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "artport/commands.h"
#include "artport/display_modes.h"
#include "artport/info.h"
#include "artport/sprite_layouts.h"

namespace artport {

namespace {

// Turns the program's arguments into one checked call of the function that does the work.
// run_artport is the way in: it answers --help from this text, has split sort the words into a
// Parsed, then picks a run_ function by the command word. split does not know which options belong
// to which command, so each run_ function refuses the foreign ones itself, then checks the names
// and turns option text into typed values before it hands them on. A complaint about the command
// line goes through usage and ends in status 2; otherwise the status of the function called is
// returned unchanged.
constexpr const char* HELP =
    R"(artport: today's art in and out of the sprite cutter, the converter and the font joiner

  artport pcx PICTURE.png OUT.pcx --mode 13|14|16|17|19 [--dither none|diffuse]
      A PNG (palette, grey or colour, with or without alpha) as the PCX picture the sprite
      cutter shows as meant in that mode: modes 13, 14, 16 in their 16 colours, mode 17 in
      two, mode 19 in 256 with its palette file OUT.p13 beside it. The PNG is drawn from the
      top-left corner and may not be larger than the mode's screen; transparent pixels, and
      the screen it does not cover, are colour 0. Colours go to the nearest the mode has
      (CIELAB); a PNG in the mode's own colours converts pixel for pixel. A mode-19 picture of
      more than 256 colours gets 256 chosen for it. --dither diffuse spreads each pixel's
      error to its neighbours; without it nothing is dithered.

  artport sprite PICTURE.png OUT.spe|OUT.sph|OUT.spm [--palette FILE.p13]
      A 64 x 64 PNG (32 x 32 for .spm) as the sprite file a capture writes: .spe in the 16
      colours, .sph in two, .spm in colour numbers: a palette PNG keeps its own, any other
      picture is matched to FILE.p13's colours (or to mode 19's default colours).

  artport png FILE OUT.png [--mode M] [--palette FILE.p13] [--scale N] [--aspect]
      Any of the programs' files as an indexed PNG in the exact colours the display showed:
      a PCX picture as the sprite cutter draws it in mode M (default: the mode its header
      names), mode 19 in the colours of FILE.p13 or of the palette file beside it; a sprite
      file as its pixels (a .spe in mode 14's shape unless M is 13 or 16); a CGA picture as
      the converter shows it with its default colours (mode 13, or M: 14, 16); a .PIF font as
      a sheet of its glyphs, sixteen a row. --scale N enlarges each pixel N times (1 to 16),
      --aspect stretches the lines to the 4:3 picture the display showed. A PNG has at most
      78643200 pixels (the 640 x 480 screen at 16): every screen, sprite and CGA picture
      fits at every scale, a sheet of large glyphs may not.

  artport info FILE...
      What each file is (PCX picture, sprite file, .p13 palette file, CGA picture, .PIF font),
      its header values, the mode that shows it as meant, and each thing the program that
      reads it will not show as meant, on a line of its own beginning "anomaly:".
      Exit status 0 when nothing is wrong, 1 when something is, 2 when a file cannot be read.

Names may be DOS names ('\' or '/' between folders, any letter case). Files are written whole
or not at all. Exit status: 0 done, 1 a file could not be read, was unfit or could not be
written, 2 a command line that does not make sense.
)";

// The help names the scales and the bound on a PNG's pixels.
static_assert(MAX_SCALE == 16 && MAX_PNG_PIXELS == 78643200 && LARGEST_SCREEN_WIDTH == 640 &&
              LARGEST_SCREEN_HEIGHT == 480);

// The words as text, with no check yet that they suit the command. Names keep the order they were
// given in, which is what tells the input (0) from the output (1); options are keyed without their
// dashes.
struct Parsed {
    std::string command;
    std::vector<std::string> names;
    std::map<std::string, std::string> options; // "aspect" has the value ""
};

// Returns the status as well as adding the text, so that a check can refuse and leave in one
// statement.
int usage(std::string& err, const std::string& why) {
    err += "artport: " + why + "\nTry 'artport --help'.\n";
    return 2;
}

// Splits the arguments after the command word; the error text, or empty.
std::string split(int argc, const char* const* argv, Parsed& parsed) {
    // Words 0 and 1 are the program and the command word, so the scan starts at 2.
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        // rfind from position 0 matches only a prefix, so dashes inside a name do not count. A
        // bare "--" and words with a single dash are names too.
        if (word.rfind("--", 0) != 0 || word.size() == 2) {
            parsed.names.push_back(word);
            continue;
        }
        word = word.substr(2);
        const std::size_t equals = word.find('=');
        // Without an equals sign the position is npos, and substr then takes the whole word as the
        // name.
        std::string name = word.substr(0, equals);
        // The one option without a value: it must be caught before the code below, which would
        // take the next word, perhaps a file name, as its value.
        if (name == "aspect") {
            if (equals != std::string::npos) {
                return "--aspect takes no value";
            }
            parsed.options[name] = "";
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            // Only the first equals sign divides, so "--palette=a=b.p13" gives the value
            // "a=b.p13".
            value = word.substr(equals + 1);
        } else if (i + 1 < argc) {
            // Moving i on uses the word up, so the loop does not also count it as a name. It is
            // taken whatever it looks like, even with leading dashes. As the last word an option
            // finds nothing here and the value stays empty.
            value = argv[++i];
        }
        // An empty value would read as the option left out ("--palette ''" as no palette).
        if (value.empty()) {
            return "--" + name + " needs a value";
        }
        // A repeated option overwrites the earlier one: "--scale 2 --scale=3" leaves "3".
        parsed.options[name] = value;
    }
    return {};
}

// Nothing for empty text, a leading space or plus sign, or a number too large for int. A minus
// sign is accepted, so callers check the range themselves.
std::optional<int> number_of(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that is no digit: "12x" reads as 12
    // with end at the x, and only the second test refuses it.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The options a command takes; the first it does not take, or empty.
std::string unknown_option(const Parsed& parsed, std::initializer_list<const char*> known) {
    // The map is in order of name, so of several unknown options the alphabetically first is
    // reported, not the first one typed.
    for (const auto& [name, value] : parsed.options) {
        bool found = false;
        for (const char* k : known) {
            found = found || name == k;
        }
        if (!found) {
            return name;
        }
    }
    return {};
}

// The mode option's value as one of the modes allowed; nothing (and a message) otherwise.
std::optional<int> mode_option(const Parsed& parsed, bool required, std::string& why) {
    const auto found = parsed.options.find("mode");
    if (found == parsed.options.end()) {
        // The message names pcx because run_pcx is the only caller that requires a mode.
        if (required) {
            why = "the pcx command needs --mode " + mode_numbers();
            return std::nullopt;
        }
        // 0 means that no mode was given and is a success; callers must test the optional, not the
        // number, for failure.
        return 0;
    }
    const auto number = number_of(found->second);
    if (!number || !find_mode(*number)) {
        why = "--mode " + found->second + " is not " + mode_numbers();
        return std::nullopt;
    }
    return number;
}

// An empty result can only mean that the option is absent or is the flag "aspect", since split
// refuses empty values for the others.
std::string option(const Parsed& parsed, const std::string& name) {
    const auto found = parsed.options.find(name);
    return found == parsed.options.end() ? std::string() : found->second;
}

int run_pcx(const Parsed& parsed, std::string& err) {
    std::string why = unknown_option(parsed, {"mode", "dither"});
    if (!why.empty()) {
        return usage(err, "pcx takes no option --" + why);
    }
    if (parsed.names.size() != 2) {
        return usage(err, "pcx needs a PNG and the PCX file to write");
    }
    const auto mode = mode_option(parsed, true, why);
    if (!mode) {
        return usage(err, why);
    }
    const std::string dither = option(parsed, "dither");
    // Empty is the option left out, which ends up the same as "none" below.
    if (dither != "" && dither != "none" && dither != "diffuse") {
        return usage(err, "--dither " + dither + " is not none or diffuse");
    }
    const PcxRequest request{parsed.names[0], parsed.names[1], *mode,
                             dither == "diffuse" ? Dither::diffuse : Dither::none};
    return make_pcx(request, err);
}

int run_sprite(const Parsed& parsed, std::string& err) {
    const std::string unknown = unknown_option(parsed, {"palette"});
    if (!unknown.empty()) {
        return usage(err, "sprite takes no option --" + unknown);
    }
    if (parsed.names.size() != 2) {
        return usage(err, "sprite needs a PNG and the sprite file to write");
    }
    // The output's name decides the kind of sprite, so it is settled before the palette check,
    // which depends on it.
    const auto layout = sprite_layout_for(parsed.names[1]);
    if (!layout) {
        return usage(err, "the sprite file " + parsed.names[1] + " must end in .spe, .sph or .spm");
    }
    if (!option(parsed, "palette").empty() && layout->kind != ModeKind::byte_per_pixel) {
        return usage(err, "--palette is for .spm sprites only");
    }
    return make_sprite(SpriteRequest{parsed.names[0], parsed.names[1], option(parsed, "palette")},
                       err);
}

int run_png(const Parsed& parsed, std::string& err) {
    std::string why = unknown_option(parsed, {"mode", "palette", "scale", "aspect"});
    if (!why.empty()) {
        return usage(err, "png takes no option --" + why);
    }
    if (parsed.names.size() != 2) {
        return usage(err, "png needs a file and the PNG to write");
    }
    const auto mode = mode_option(parsed, false, why);
    if (!mode) {
        return usage(err, why);
    }
    const std::string scale_text = option(parsed, "scale");
    // An absent scale becomes 1 and passes the range check, so the message below always has a text
    // to quote.
    const auto scale = scale_text.empty() ? std::optional<int>(1) : number_of(scale_text);
    // The empty case has to be tested first, as the two comparisons read the number.
    if (!scale || *scale < 1 || *scale > MAX_SCALE) {
        return usage(err, "--scale " + scale_text + " is not a whole number from 1 to " +
                              std::to_string(MAX_SCALE));
    }
    const PngRequest request{parsed.names[0], parsed.names[1],
                             *mode,           option(parsed, "palette"),
                             *scale,          parsed.options.count("aspect") > 0};
    return make_png(request, err);
}

int run_info(const Parsed& parsed, std::string& out, std::string& err,
             const std::function<void()>& file_done) {
    // With no options to accept, whichever comes first by name is reported.
    if (!parsed.options.empty()) {
        return usage(err, "info takes no option --" + parsed.options.begin()->first);
    }
    if (parsed.names.empty()) {
        return usage(err, "info needs at least one file");
    }
    return describe_files(parsed.names, out, err, file_done);
}

} // namespace

// Both texts are appended to the caller's strings and the result is the exit status. file_done is
// passed on to info alone.
int run_artport(int argc, const char* const* argv, std::string& out, std::string& err,
                const std::function<void()>& file_done) {
    if (argc < 2) {
        return usage(err, "no command (pcx, sprite, png or info)");
    }
    Parsed parsed;
    parsed.command = argv[1];
    // Looked for only in the command's place, and before split, which would treat --help as an
    // option wanting a value.
    if (parsed.command == "--help" || parsed.command == "-h") {
        out += HELP;
        return 0;
    }
    // Runs before the command word is compared, so a malformed option is reported even when the
    // command is unknown as well.
    const std::string why = split(argc, argv, parsed);
    if (!why.empty()) {
        return usage(err, why);
    }
    if (parsed.command == "pcx") {
        return run_pcx(parsed, err);
    }
    if (parsed.command == "sprite") {
        return run_sprite(parsed, err);
    }
    if (parsed.command == "png") {
        return run_png(parsed, err);
    }
    if (parsed.command == "info") {
        return run_info(parsed, out, err, file_done);
    }
    return usage(err, "unknown command " + parsed.command + " (pcx, sprite, png or info)");
}

} // namespace artport
