// Takes the command line apart by the table of commands: the command word picks a row, whose
// options getopt_long takes ("--name value" or "--name=value", anywhere after the command word,
// "--" ending them), each checked before anything is read; the row's run does the rest.
#include "artport/commands/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "artport/command.h"
#include "artport/commands/commands.h"
#include "artport/commands/mapping_report.h"
#include "artport/commands/sheet_options.h"
#include "artport/views/display_modes.h"
#include "artport/views/sprite_sheet.h"
#include "common/result.h"

namespace artport {

namespace {

// Whether an option takes a value ("--mode 13") or is a flag ("--aspect").
enum class Takes { value, nothing };

// A name of one letter is a short option ("-j 8", "-j8"), any other a long one ("--mode 13").
struct OptionName {
    // Stored without its dashes: option_word puts them back for messages, and this bare spelling
    // is the key under which the value stands in Parsed::options.
    const char* name;
    // The default lets a row write an option that takes a value as just {"mode"}; flags have to
    // say Takes::nothing.
    Takes takes = Takes::value;
};

// The first character is tested before the second, so an empty name is not read past its end; it
// counts as long.
bool is_short(const OptionName& option) {
    return option.name[0] != '\0' && option.name[1] == '\0';
}

// A command: its word, the options it takes, what runs it, its paragraph of the help and, for a
// line of a build list, what it reads and writes (none: it cannot be one).
struct Command {
    // Matched whole and with its letter case by find_command, and put at the head of the message
    // about an option the row does not take.
    const char* name;
    // The place of an option in this list is part of the code getopt_long returns for it, so
    // long_options and option_index must both count over the whole list, short options included.
    std::vector<OptionName> options;
    // Called after parse has accepted the options. How many names the command needs is left for it
    // to check, as run_build does when it asks for exactly one.
    int (*run)(const Parsed& parsed, Output& output);
    // The layout matters, since parts_of reads it back: command lines indented two, their
    // continuations more than six, the text starting with a line indented exactly six. It ends in
    // a newline, on which help_text relies for its blank lines.
    const char* help;
    // Rows that leave this out get a null pointer, and prepare_command passes it on unchanged, so
    // whoever takes a PreparedCommand must test it before the call.
    FileWords files = nullptr;
};

// The help names the distance from which pcx tells a colour's loss.
static_assert(LARGE_LOSS == 10.0f);
// The help names the scales and the bound on a PNG's pixels.
static_assert(MAX_SCALE == 16 && MAX_PNG_PIXELS == 78643200 && LARGEST_SCREEN_WIDTH == 640 &&
              LARGEST_SCREEN_HEIGHT == 480);
// The help of sheet names the default row, the default gap and the largest sheet.
static_assert(DEFAULT_SHEET_COLUMNS == 16 && DEFAULT_SHEET_GAP == 1 && MAX_SHEET_SIDE == 4096);

// The commands in the order the help and the messages list them.
const Command COMMANDS[] = {
    {"pcx",
     {{"mode"}, {"dither"}, {"palette"}, {"keep-distinct", Takes::nothing}, {"preview"}},
     run_pcx,
     R"(  artport pcx PICTURE.png OUT.pcx --mode @MODES@ [--palette GAME.p13]
               [--dither none|diffuse|ordered|ordered8] [--keep-distinct] [--preview LOOK.png]
      A PNG (palette, grey or colour, with or without alpha) as the PCX picture the sprite
      cutter shows as meant in that mode: modes 13, 14, 16 in their 16 colours, mode 17 in
      two, mode 19 in 256 with its palette file OUT.p13 beside it. The PNG is drawn from the
      top-left corner and may not be larger than the mode's screen; pixels of alpha below 128,
      and the screen it does not cover, are colour 0; any other alpha is opaque. Colours go to
      the nearest the mode has (CIELAB); a PNG in the mode's own colours converts pixel for
      pixel. A mode-19 picture of more than 256 colours gets 256 chosen for it, unless
      --palette maps it to the fixed colours of a game's palette file, in their order: the
      nearest of them, or, for a picture all in them, the first number of each; GAME.p13 is
      then written unchanged as OUT.p13. --dither diffuse spreads each pixel's error to its
      neighbours, ordered and ordered8 mix colours in a 4 x 4 or 8 x 8 Bayer pattern (fixed
      colours only); without it nothing is dithered. --keep-distinct gives each of the
      picture's colours a display colour of its own (the fewest pixels moved the least far in
      all), so that an outline stays apart from its fill. --preview writes the picture and
      its conversion side by side at 4:3. In fixed colours, standard error then tells which
      of the picture's colours became one display colour, and those that lost 10 or more.
        artport pcx hero.png HERO.PCX --mode 19 --palette GAME.p13
)",
     pcx_files},
    {"sprite",
     {{"palette"}},
     run_sprite,
     R"(  artport sprite PICTURE.png OUT.spe|OUT.sph|OUT.spm [--palette FILE.p13]
      A 64 x 64 PNG (32 x 32 for .spm) as the sprite file a capture writes: .spe in the 16
      colours, .sph in two, .spm in colour numbers: a palette PNG keeps its own, any other
      picture is matched to FILE.p13's colours (or to mode 19's default colours).
)",
     sprite_files},
    {"png",
     {{"mode"},
      {"palette"},
      {"scale"},
      {"aspect", Takes::nothing},
      {"labels", Takes::nothing},
      {"no-labels", Takes::nothing}},
     run_png,
     R"(  artport png FILE OUT.png [--mode M] [--palette FILE.p13] [--scale N] [--aspect]
                          [--no-labels]
      Any of the programs' files as an indexed PNG in the exact colours the display showed:
      a PCX picture as the sprite cutter draws it in mode M (default: the mode its header
      names), mode 19 in the colours of FILE.p13 or of the palette file beside it; a sprite
      file as its pixels (a .spe in mode 14's shape unless M is 13 or 16, a .spm in the
      colours of FILE.p13 or of the palette file beside it, X.p13 for X.spm); a CGA picture as
      the converter shows it with its default colours (mode 13, or M: 14, 16); a .PIF font as
      a sheet of its glyphs, sixteen a row, each row and column labelled in grey with its
      character numbers in hexadecimal (--labels, the default; --no-labels leaves them out,
      as artport font's sheets do, so that a sheet edited reads back). --scale N enlarges
      each pixel N times (1 to 16), --aspect stretches the lines to the 4:3 picture the
      display showed. A PNG has at most 78643200 pixels (the 640 x 480 screen at 16): every
      screen, sprite and CGA picture fits at every scale, a sheet of large glyphs may not.
)",
     png_files},
    {"cut",
     {{"mode"}, {"at"}, {"grid"}, {"gap"}, {"count"}, {"skip-empty", Takes::nothing}, {"list"}},
     run_cut,
     R"(  artport cut PICTURE OUT --mode M --at X,Y
  artport cut PICTURE PATTERN --mode M --grid X,Y [--gap G] [--count N] [--skip-empty]
  artport cut PICTURE --mode M --list CUTS.txt
      Sprite files cut out of a picture as the sprite cutter's capture writes them with the
      box's square at column X, row Y (its top-left pixel, from 0) of the picture it shows in
      mode M: 64 x 64 in a .spe (modes 13, 14, 16) or a .sph (17), 32 x 32 in a .spm (19).
      --at cuts one. --grid cuts every square that lies wholly on the screen from X,Y on,
      one box apart plus G pixels, left to right and then top to bottom (the first N of
      them with --count), named by PATTERN's one number from 1 (%d, %02d); --skip-empty
      leaves out the squares all of colour 0, which keep their numbers. --list cuts one
      square a line, "NAME X Y" or "NAME,X,Y" (lines empty or beginning "#" are skipped);
      every line is checked before anything is written.
      Examples: artport cut SHIP13.PCX SHIP.spe --mode 13 --at 128,64
                artport cut WALK.PCX WALK%02d.spe --mode 13 --grid 0,0 --skip-empty
                artport cut SHIP19.PCX --mode 19 --list CUTS.TXT
)",
     cut_files},
    {"sheet",
     {{"columns"}, {"gap"}, {"mode"}, {"palette"}, {"index"}},
     run_sheet,
     R"(  artport sheet SPRITE... SHEET.png [--columns N] [--gap G] [--mode 13|14|16]
                [--palette FILE.p13] [--index SHEET.txt]
      The sprite files, all of one kind, in the order given, as one indexed PNG to edit:
      each in a cell of its size, N cells a row (default: one row of up to 16, then rows of
      16), G pixels between cells (default 1; the gaps are colour 0), in the exact colours
      of the display: .spe in the 16 colours (with the pixel aspect of --mode, default 14),
      .sph in two, .spm in FILE.p13's colours (or in those of the palette files beside the
      sprites, which must agree, else mode 19's default colours). --index
      writes a line a cell: the sprite's name and its cell's X, Y, width and height.
      A sheet is at most 4096 x 4096.
        artport sheet WALK1.spe WALK2.spe WALK3.spe WALK.png --index WALK.txt
)",
     sheet_files},
    {"unsheet",
     {{"gap"}, {"count"}, {"palette"}},
     run_unsheet,
     R"(  artport unsheet SHEET.png PATTERN [--gap G] [--count N] [--palette FILE.p13]
      A sheet laid out as artport sheet lays it (cells of the size PATTERN's extension names,
      G pixels apart, default 1) cut into sprite files, each as artport sprite writes that
      cell's picture, numbered from 1 left to right, top to bottom: PATTERN holds one number
      as %d, %Nd or %0Nd (%% is a "%"). --count N takes the first N cells (default: every
      cell wholly on the sheet, so the empty cells of a last row too).
        artport unsheet WALK.png WALK%d.spe --count 3
)",
     unsheet_files},
    {"export",
     {{"lang"},
      {"name"},
      {"layout"},
      {"mask", Takes::nothing},
      {"shifts", Takes::nothing},
      {"far", Takes::nothing}},
     run_export,
     R"(  artport export FILE OUT [--lang c|nasm|gas|bin] [--name ID] [--layout planes|rows|chunky]
                 [--mask] [--shifts] [--far]
      A sprite file, a .p13 palette file or a .PIF font as an array for a game's source: a C
      header (.h, .c), a nasm include (.inc, .asm), a gas include (.s, .S) or the bytes
      alone (.bin); --lang overrides the extension. The sizes go beside the bytes as defines
      named after ID (default: the file's name, lower case): ID_WIDTH, ID_HEIGHT, ID_PLANES,
      ID_BYTES_PER_ROW, ID_SIZE. A sprite's --layout: planes (the file's own: each bit plane
      whole; .spe and .sph), rows (each row's planes one after the other) or chunky (a byte
      a pixel, the colour number; the only one of .spm). --mask adds ID_mask, set where the
      pixel is colour 0 (a bit, or FFh in chunky); --shifts writes ID_shifted, eight copies
      moved right 0 to 7 pixels in rows a byte wider. --far makes a C array __far under the
      16-bit compilers (the macro ARTPORT_FAR). A palette gives its 768 DAC values, a font
      its header values and glyph records. For example:
          artport export SHIP.spe ship.h --mask      artport export SHIP.spe SHIP.inc
)",
     export_files},
    {"font",
     {{"first"}, {"count"}, {"cell"}, {"split", Takes::nothing}},
     run_font,
     R"(  artport font IN OUT [--first N] [--count N] [--cell WxH]
  artport font IN --split FIRST SECOND THIRD
      A font from one format into another, each told by its extension: .PIF (the font
      joiner's: 96 characters, 32 to 127, or 256), .bdf (BDF 2.1, as X11 and font editors
      keep fonts), .psf (the Linux console's; version 1 or 2 read, 2 written, glyphs 0 to 255
      in their places), .f08, .f14, .f16 (raw ROM fonts: 256 glyphs of 8 pixels, 8, 14 or 16
      rows) and .png (a sheet of the glyphs sixteen a row, no labels; reading one needs
      --cell, the size of its cells; writing one draws the glyphs in cells of WxH, default
      their own size). --first N and --count M take characters N to N+M-1 (default all; a
      .PIF of up to 96 out of a 256-character font begins at 32). Glyphs of every size go
      through each format that holds them; a format that cannot hold what IN has (glyphs
      wider than 8 pixels in a raw font, more than 256 characters in a .PIF, glyphs of
      their own widths in a .psf, a raw font or a sheet) is refused naming it, status 1.
      --split writes the three 96-character fonts the font joiner joins back into IN, a font
      of characters 0 to 255: 32 to 127 into FIRST, 160 to 255 into SECOND, 0 to 31 and 128
      to 159 into THIRD's first 64 glyphs (a name without extension gets .PIF).
      A console font into the font joiner and back, and a ROM font for X11's tools:
          artport font console.psf --split LATIN GREEK BOX
          kernweld LATIN GREEK BOX JOINED
          artport font JOINED.PIF joined.psf
          artport font VGA.F16 vga.bdf
)",
     font_files},
    {"palette",
     {},
     run_palette,
     R"(  artport palette IN OUT
      A palette from one form into another, each told by its extension: .p13 (the sprite
      cutter's palette file for mode 19: 768 bytes, 6-bit red, green, blue), .gpl (GIMP
      palette), .pal (JASC-PAL), .act (768 bytes of 8-bit values, or 772 with the number of
      colours after them; written with it when there are fewer than 256), .hex (one RRGGBB a
      line), .png (a square of 16 x 16 pixels a colour, 16 squares a row, the squares after
      the last colour transparent; read back, each square gives its colour). 6 bits become 8
      as v * 255 / 63 rounded, 8 become 6 as v * 63 / 255 rounded, so a colour exact in 6 bits
      comes back unchanged; standard error says how many into a .p13 are not. A .p13 of
      fewer than 256 colours is padded with black; more than 256 colours do not convert. A
      .p13's values above 63 are taken by their low 6 bits, as the sprite cutter takes them. For
      example, a palette from an image editor for a mode-19 picture:
          artport palette game.gpl SHIP.p13      artport png SHIP.PCX look.png
)",
     palette_files},
    {"info",
     {},
     run_info,
     R"(  artport info FILE...
      What each file is (PCX picture, sprite file, .p13 palette file, CGA picture, .PIF font),
      its header values, the mode that shows it as meant, and each thing the program that
      reads it will not show as meant, on a line of its own beginning "anomaly:".
      Exit status 0 when nothing is wrong, 1 when something is, 2 when a file cannot be read.
)",
     info_files},
    {"build",
     {{"j"}, {"depfile"}, {"dry-run", Takes::nothing}},
     run_build,
     R"(  artport build LIST [-j N] [--depfile OUT.d] [--dry-run]
      Runs the artport command lines of the text file LIST, one a line (without the word
      artport; "..." quotes a name with blanks, # begins a comment), with names taken in
      LIST's folder. A line runs only when one of its outputs is missing or older than one of
      its inputs or LIST; an info line always runs. Up to N lines run at once (default: one a
      core); a line that reads what another writes, or writes the same file after it, waits for
      it, and lines that wait for each other in a circle are refused. Each line's messages come
      out in the order of the lines, after LIST's name and the line's number, and the status
      is the worst of the lines'. --dry-run says which lines would run and why, and changes
      nothing. --depfile writes a make-style dependency file: each line's outputs, then its
      inputs and LIST. For example, LIST holding
          # the ship, its sprite, and a look at it
          pcx art/ship.png SHIP.PCX --mode 19
          sprite "art/ship icon.png" SHIP.SPM --palette SHIP.p13
          png SHIP.PCX preview.png --scale 2
)",
     nullptr},
};

// Ends in its own newline, so the one help_text adds makes the blank line before the first
// paragraph.
constexpr const char* HELP_HEAD =
    R"(artport: today's art in and out of the sprite cutter, the converter and the font joiner
)";

constexpr const char* HELP_FOOT =
    R"(Names may be DOS names ('\' or '/' between folders, any letter case). Files are written whole
or not at all. Exit status: 0 done, 1 a file could not be read, was unfit or could not be
written, 2 a command line that does not make sense.
)";

// Where a paragraph of the help lists the display modes' numbers as choices: "13|14|16|17|19".
constexpr std::string_view MODE_CHOICES = "@MODES@";

// Built from DISPLAY_MODES, so a mode added to that table shows up in the help without a change
// here. The bar goes before a number once something is there already, so none leads or trails.
std::string mode_choices() {
    std::string choices;
    for (const DisplayMode& mode : DISPLAY_MODES) {
        choices += (choices.empty() ? "" : "|") + std::to_string(mode.number);
    }
    return choices;
}

// A command's paragraph, with the modes it lists taken from the table.
std::string paragraph_of(const Command& command) {
    // A copy, because the row's text is a constant and the mark in it has to be replaced.
    std::string paragraph = command.help;
    // One search and one replacement: a paragraph can hold the mark once, and a paragraph without
    // it comes back unchanged.
    if (const auto at = paragraph.find(MODE_CHOICES); at != std::string::npos) {
        paragraph.replace(at, MODE_CHOICES.size(), mode_choices());
    }
    return paragraph;
}

// The manual: the head, each command's paragraph, the foot, a blank line between each.
std::string help_text() {
    std::string text = std::string(HELP_HEAD) + '\n';
    for (const Command& command : COMMANDS) {
        // The paragraph already ends in a newline, so this second one is the blank line that parts
        // it from the next.
        text += paragraph_of(command) + '\n';
    }
    return text + HELP_FOOT;
}

// "pcx, sprite, png, cut, sheet, unsheet, export, font, palette, info or build".
std::string command_names() {
    std::string names;
    const std::size_t count = std::size(COMMANDS);
    for (std::size_t i = 0; i < count; ++i) {
        // The first name is tested for before the last, so a table of one row would give the bare
        // name without " or ". With the eleven rows here, i = 10 gets " or " and i = 1 to 9 get a
        // comma.
        names += (i == 0 ? "" : i + 1 == count ? " or " : ", ") + std::string(COMMANDS[i].name);
    }
    return names;
}

// The result points into the constant table, so it stays valid for the whole run and callers may
// keep it. Null means that no row has this word.
const Command* find_command(const std::string& name) {
    const auto found = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                    [&](const Command& command) { return name == command.name; });
    // The iterators of a plain array are pointers, so the one found can be returned as it is.
    return found == std::end(COMMANDS) ? nullptr : found;
}

// getopt_long gives each option of the row its index from here, above every character it
// returns for itself.
constexpr int FIRST_OPTION_CODE = 256;

// The entries point at the names in the command's row and copy nothing, so the row must outlive
// the list; the rows of COMMANDS do.
std::vector<option> long_options(const Command& command) {
    std::vector<option> options;
    for (std::size_t i = 0; i < command.options.size(); ++i) {
        const OptionName& name = command.options[i];
        // Short options go into the letters of short_options instead. Skipping one still uses up
        // its index: in build's row "j" is 0, so "depfile" gets 257 and "dry-run" 258.
        if (is_short(name)) {
            continue;
        }
        // With a null flag pointer getopt_long returns the last field as its result, which is how
        // the row's index gets back to option_index.
        options.push_back({name.name, name.takes == Takes::value ? required_argument : no_argument,
                           nullptr, FIRST_OPTION_CODE + static_cast<int>(i)});
    }
    // getopt_long is given no length; it finds the end of the list by this entry of zeros.
    options.push_back({});
    return options;
}

// getopt_long's letters: names in order ("-"), faults told apart (":"), and each short option.
std::string short_options(const Command& command) {
    // The two marks must stand first and in this order for getopt_long to heed them. For build the
    // whole string is "-:j:", for a row without short options just "-:".
    std::string letters = "-:";
    for (const OptionName& name : command.options) {
        if (is_short(name)) {
            // A colon after a letter says that it takes a value, either in the same word or as the
            // next one.
            letters += std::string(name.name) + (name.takes == Takes::value ? ":" : "");
        }
    }
    return letters;
}

// The row's option that getopt_long's code stands for, or none.
std::optional<std::size_t> option_index(const Command& command, int code) {
    // Undoes the coding of long_options and short_options: for build, 'j' gives 0 and 257 gives 1.
    // An unknown long name leaves 0 in optopt, which matches no option and so ends as none.
    for (std::size_t i = 0; i < command.options.size(); ++i) {
        const OptionName& name = command.options[i];
        if (is_short(name) ? code == name.name[0]
                           : code == FIRST_OPTION_CODE + static_cast<int>(i)) {
            return i;
        }
    }
    // Reached for a letter or a long name the row does not have; take turns it into the message
    // that the command takes no such option.
    return std::nullopt;
}

// The option as the word wrote it: "--name" of "--name=value", "-j" of "-j8".
std::string written_name(const char* word) {
    // The word is one getopt_long took as an option, so it begins with a dash; the second
    // character tells a short option from a long one.
    const std::string text = word;
    if (text.size() > 1 && text[1] != '-') {
        // What follows the letter in the same word is its value or more letters, and is no part of
        // the name.
        return text.substr(0, 2);
    }
    // Cuts at the first "=", so a value may hold others: "--palette=a=b" gives "--palette".
    // Without one, find returns npos and substr keeps the whole word.
    return text.substr(0, text.find('='));
}

// The full spelling with its dashes, against which take compares the word as written.
std::string option_word(const OptionName& option) {
    return (is_short(option) ? "-" : "--") + std::string(option.name);
}

// Takes one option getopt_long returned (its code, the word it stood in, its value) into
// parsed, or says what is wrong with it: an option the row does not name, a value missing or
// empty (an empty value would read as the option left out: "--palette ''" as no palette), or
// a value given to a flag.
common::Result<void, std::string> take(const Command& command, int code, const char* word,
                                       const char* value, Parsed& parsed) {
    const int which = code == '?' || code == ':' ? optopt : code; // a fault names it in optopt
    // Taken from the word and not from the row, so that a message repeats what was typed even when
    // no option matches it.
    const std::string written = written_name(word);
    const auto index = option_index(command, which);
    // getopt_long also takes a shortening of a name ("--asp"); the names are taken whole.
    if (!index || written != option_word(command.options[*index])) {
        // This test comes before those of the value, so an unknown option is reported as unknown
        // whether or not a value came with it.
        return common::fail(std::string(command.name) + " takes no option " + written);
    }
    // An unknown or ambiguous name has already failed above for want of an index, so what is left
    // of '?' here is a flag written with a value, such as "--aspect=2".
    if (code == '?') {
        return common::fail(written + " takes no value");
    }
    // The colon means that the command line ended before the value. A flag has a null value and
    // passes; "--palette=" has an empty one and is refused.
    if (code == ':' || (value != nullptr && *value == '\0')) {
        return common::fail(written + " needs a value");
    }
    // Assigning through the key makes a repeated option keep its last value. A flag is stored as
    // an empty string, because a std::string cannot be made from a null pointer; Parsed::has then
    // tells it from an option left out.
    parsed.options[command.options[*index].name] = value == nullptr ? "" : value;
    return {};
}

// The words after the command word, as the command's row takes them; the first fault in the
// order of the words, otherwise.
common::Result<Parsed, std::string> parse(const Command& command, int argc,
                                          const char* const* argv) {
    // getopt_long may reorder the words it is given, so it gets copies, the command word in
    // the program's place. In order ("-") it reorders none and hands each name back as code 1.
    std::vector<std::string> copies(argv + 1, argv + argc);
    // The pointers lead into the strings of copies, so that vector must not grow or change from
    // here on. They are char* because getopt_long's interface asks for words it could move.
    std::vector<char*> words;
    for (std::string& word : copies) {
        words.push_back(word.data());
    }
    // Ends the list as main's argv ends, with a null pointer that count leaves out.
    words.push_back(nullptr);
    // One less than argc, because the program's name was dropped: the command word is now word 0,
    // the place getopt_long skips.
    const int count = argc - 1;
    // The list and the letters are made once and kept as locals, since getopt_long is handed
    // pointers into them on each turn of the loop.
    const std::vector<option> options = long_options(command);
    const std::string letters = short_options(command);
    Parsed parsed;
    parsed.command = command.name;
    // getopt_long keeps its place in globals (optind, optarg, optopt), so two calls of this
    // function must not overlap in different threads.
    optind = 0; // a full restart of getopt's scan, which a second command line in a run needs
    opterr = 0; // the faults are said here
    for (;;) {
        // Read before the call, because getopt_long moves optind past the word and past a value
        // standing in the next one. For "png A.PCX B.png --mode 14" the option is at 3, and optind
        // is 5 afterwards.
        const int at = std::max(optind, 1); // the word getopt_long looks at; a restart is at 1
        // The last argument could receive the index of a long option; it is null because the
        // returned code already carries that index.
        const int code =
            ::getopt_long(count, words.data(), letters.c_str(), options.data(), nullptr);
        // Comes at the end of the words or at "--"; in the second case optind is left at the first
        // word after it.
        if (code == -1) {
            break;
        }
        // The code 1 cannot be mistaken for an option: long ones start at 256 and short ones are
        // returned as their letter.
        if (code == 1) {
            parsed.names.emplace_back(optarg);
            continue;
        }
        // Gets the word by the index saved before the call; optind by now points at a later word.
        if (auto taken = take(command, code, words[static_cast<std::size_t>(at)], optarg, parsed);
            !taken) {
            return common::fail(taken.error());
        }
    }
    // These words are taken as they stand, so a file whose name begins with a dash can be given
    // after "--". Without "--" optind has reached count and the loop does nothing.
    for (int i = optind; i < count; ++i) { // the names after "--"
        parsed.names.emplace_back(words[static_cast<std::size_t>(i)]);
    }
    return parsed;
}

// The text as a JSON string, quotes included.
std::string json_string(std::string_view text) {
    // Bytes from 0x20 up other than the quote and the backslash go through unchanged, so UTF-8
    // text stays UTF-8.
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            // JSON wants a backslash before these two, or the string would end early or start an
            // escape.
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            // The help texts are full of newlines, and this short form keeps them readable; the
            // other control characters take the long form below.
            quoted += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char HEX[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += HEX[(c >> 4) & 0xf];
            quoted += HEX[c & 0xf];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// A paragraph's lines: its command lines ("  artport ...", continued by lines indented further
// than the text) and then its text (indented six).
struct ParagraphParts {
    // One command line a line, each ended by a newline, with its continuation lines joined on.
    std::string usage;
    // The text with six blanks taken off each line that has them, so that examples keep their
    // further indent.
    std::string help;
};

ParagraphParts parts_of(const std::string& paragraph) {
    constexpr std::size_t TEXT_INDENT = 6;
    ParagraphParts parts;
    // Once set it stays set, so an example line indented further than the text, such as pcx's
    // "artport pcx hero.png", is not taken for the continuation of a command line.
    bool in_text = false;
    std::size_t start = 0;
    while (start < paragraph.size()) {
        // A last line without a newline gives npos, which min turns into the paragraph's end.
        const std::size_t end = std::min(paragraph.find('\n', start), paragraph.size());
        const std::string_view line(paragraph.data() + start, end - start);
        // Steps over the newline. After a last line without one this is past the size, which ends
        // the loop just as well.
        start = end + 1;
        // A line of nothing but blanks has no other character to find; min then makes the indent
        // its length, which keeps the substr below in range.
        const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
        const std::string_view words = line.substr(indent);
        // Tests for exactly six, because a deeper line before the text starts belongs to a command
        // line.
        in_text = in_text || indent == TEXT_INDENT;
        if (in_text) {
            // Takes off at most six blanks: a line indented eight keeps two, and one indented less
            // loses just what it has.
            parts.help += std::string(line.substr(std::min(indent, TEXT_INDENT))) + '\n';
        } else if (indent > TEXT_INDENT && !parts.usage.empty()) {
            // The last character is the newline that ended the command line so far. Made a blank,
            // it joins the continuation to it; the test for an empty usage above keeps back()
            // valid.
            parts.usage.back() = ' ';
            parts.usage += std::string(words) + '\n';
        } else {
            // A line at the smaller indent begins a new command line, so cut's paragraph gives
            // three and font's two.
            parts.usage += std::string(words) + '\n';
        }
    }
    return parts;
}

} // namespace

// Gives the table as one JSON array in the order of the rows, an object each with name, usage,
// help and options. It draws on the same paragraphs as --help, with the modes filled in, so the
// two cannot differ.
std::string command_table_json() {
    std::string json = "[";
    for (const Command& command : COMMANDS) {
        const ParagraphParts parts = parts_of(paragraph_of(command));
        // The opening bracket is already there, so a size above 1 means that a command came before
        // and a comma is due.
        json += std::string(json.size() > 1 ? "," : "") + "{\"name\":" + json_string(command.name) +
                ",\"usage\":" + json_string(parts.usage) + ",\"help\":" + json_string(parts.help) +
                ",\"options\":[";
        for (std::size_t i = 0; i < command.options.size(); ++i) {
            const OptionName& option = command.options[i];
            // Option names go out without dashes; a reader tells the short ones by their single
            // letter, as is_short does.
            json += std::string(i > 0 ? "," : "") + "{\"name\":" + json_string(option.name) +
                    ",\"takesValue\":" + (option.takes == Takes::value ? "true" : "false") + "}";
        }
        json += "]}";
    }
    return json + "]";
}

int usage(std::string& err, const std::string& why) {
    // Adds the program's name and the newline itself, so callers pass the bare reason, as parse
    // and take word theirs.
    err += "artport: " + why + "\nTry 'artport --help'.\n";
    return 2;
}

// from_chars skips no blanks and takes no plus sign, but it does take a minus: "-3" gives -3, so
// callers check the range themselves, as run_build does for -j.
std::optional<int> number_of(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error covers text without a number and one too large for an int; the end test refuses
    // what follows a number, as in "13x".
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A number returned under ModeNeed::required has been found by find_mode, so callers may use
// find_mode's result for it without a test, as pcx_files does.
std::optional<int> mode_option(const Parsed& parsed, ModeNeed need, std::string& why) {
    const auto found = parsed.options.find("mode");
    if (found == parsed.options.end()) {
        if (need == ModeNeed::required) {
            why = "the " + parsed.command + " command needs --mode " + mode_numbers();
            return std::nullopt;
        }
        // 0 stands for "not given", and why is left as it was.
        return 0;
    }
    const auto number = number_of(found->second);
    // The number is tested first, since find_mode can be asked only when there is one.
    if (!number || !find_mode(*number)) {
        why = "--mode " + found->second + " is not " + mode_numbers();
        return std::nullopt;
    }
    return number;
}

common::Result<PreparedCommand, std::string>
prepare_command(const std::vector<std::string>& words) {
    // Faults come back as bare text, without the "artport: " and the pointer to --help that usage
    // adds, so the caller can put its own words around them.
    if (words.empty()) {
        return common::fail("no command (" + command_names() + ")");
    }
    // Nothing here looks for --help: as the first word it is an unknown command.
    const Command* command = find_command(words[0]);
    if (command == nullptr) {
        return common::fail("unknown command " + words[0] + " (" + command_names() + ")");
    }
    std::vector<const char*> argv{"artport"};
    for (const std::string& word : words) {
        // The pointers lead into words, which outlives the call, and parse makes its own copies.
        // No null pointer is needed at the end, as parse goes by the count.
        argv.push_back(word.c_str());
    }
    auto parsed = parse(*command, static_cast<int>(argv.size()), argv.data());
    if (!parsed) {
        return common::fail(parsed.error());
    }
    // Nothing has run yet: the caller gets the checked words with the row's two functions, and can
    // ask what the line reads and writes before it decides to run it.
    return PreparedCommand{std::move(parsed.value()), command->run, command->files};
}

int run_artport(int argc, const char* const* argv, std::string& out, std::string& err,
                const std::function<void()>& file_done) {
    // Tested first, because argv[1] is read next and parse counts on a command word being there.
    if (argc < 2) {
        return usage(err, "no command (" + command_names() + ")");
    }
    const std::string word = argv[1];
    // Help is recognised as the first word alone; after a command word, --help goes to parse,
    // which refuses it as an option the row does not have.
    if (word == "--help" || word == "-h") {
        out += help_text();
        return 0;
    }
    const Command* command = find_command(word);
    if (command == nullptr) {
        return usage(err, "unknown command " + word + " (" + command_names() + ")");
    }
    auto parsed = parse(*command, argc, argv);
    if (!parsed) {
        // Status 2 comes from usage, before the command has run or read a file.
        return usage(err, parsed.error());
    }
    // Holds references to the caller's strings and callback, so it must not be kept beyond this
    // call.
    Output output{out, err, file_done};
    return command->run(parsed.value(), output);
}

} // namespace artport
