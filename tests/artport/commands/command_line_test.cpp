// artport's command line: what does not make sense is refused with status 2 before anything
// is read; a bad input is named with the reason; an output is written whole or not at all.
#include <gtest/gtest.h>

#include "artport/commands/command_line.h"
#include "tests/artport/artport_support.h"

namespace {

using artport_test::artport_here;

TEST(ArtportCommandLine, RefusesWhatDoesNotMakeSense) {
    test::TempDir dir;
    artport_test::write_png(dir / "P.png", artport_test::sample_picture(13));
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "no command"},
        {{"draw", "P.png"}, "unknown command draw"},
        {{"pcx", "P.png", "O.pcx"}, "needs --mode"},
        {{"pcx", "P.png", "O.pcx", "--mode", "15"}, "--mode 15 is not"},
        {{"pcx", "P.png", "O.pcx", "--mode=13", "--dither", "random"}, "--dither random"},
        {{"pcx", "P.png", "--mode", "13"}, "pcx needs a PNG and the PCX file"},
        {{"pcx", "P.png", "O.pcx", "--mode", "13", "--scale", "2"}, "pcx takes no option --scale"},
        {{"sprite", "P.png", "O.bmp"}, "must end in .spe, .sph or .spm"},
        {{"sprite", "P.png", "O.spe", "--palette", "X.p13"}, "--palette is for .spm"},
        {{"png", "P.png", "O.png", "--scale", "0"}, "--scale 0 is not"},
        {{"png", "P.png", "O.png", "--scale", "17"}, "--scale 17 is not"},
        {{"png", "P.png", "O.png", "--mode"}, "--mode needs a value"},
        // An empty value is no value: it would read as the option left out.
        {{"png", "P.png", "O.png", "--scale", ""}, "--scale needs a value"},
        {{"png", "P.png", "O.png", "--scale="}, "--scale needs a value"},
        {{"png", "P.png", "O.png", "--mode", ""}, "--mode needs a value"},
        {{"png", "P.png", "O.png", "--palette="}, "--palette needs a value"},
        {{"sprite", "P.png", "O.spm", "--palette", ""}, "--palette needs a value"},
        {{"pcx", "P.png", "O.pcx", "--mode", "13", "--dither", ""}, "--dither needs a value"},
        {{"png", "P.png", "O.png", "--aspect=yes"}, "--aspect takes no value"},
        {{"png", "P.png", "O.png", "--aspect="}, "--aspect takes no value"},
        {{"info"}, "info needs at least one file"},
    };
    for (const auto& [args, why] : cases) {
        const auto run = artport_here(dir.path(), args);
        EXPECT_EQ(run.status, 2) << why;
        EXPECT_NE(run.err.find(why), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "O.pcx"));
    EXPECT_FALSE(std::filesystem::exists(dir / "O.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "O.spm"));
}

// The table of commands and its one parser: each fault the words can have gets its one line,
// word for word, with the pointer to the help, and status 2. The first fault in the order of
// the words is the one said.
TEST(ArtportCommandLine, EachFaultOfTheWordsIsSaidInItsOwnWords) {
    const test::TempDir dir;
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{},
         "no command (pcx, sprite, png, cut, sheet, unsheet, export, font, palette, info or "
         "build)"},
        // An unknown command is said before anything of its words is looked at.
        {{"draw", "P.png"},
         "unknown command draw (pcx, sprite, png, cut, sheet, unsheet, export, font, palette, info "
         "or "
         "build)"},
        {{"draw", "--mode"},
         "unknown command draw (pcx, sprite, png, cut, sheet, unsheet, export, font, palette, info "
         "or "
         "build)"},
        {{"--version"},
         "unknown command --version (pcx, sprite, png, cut, sheet, unsheet, export, font, palette, "
         "info "
         "or build)"},
        // An option the command does not take, written either way, even one another takes.
        {{"info", "--x", "1", "P.png"}, "info takes no option --x"},
        {{"pcx", "P.png", "O.pcx", "--mode", "13", "--scale=2"}, "pcx takes no option --scale"},
        {{"pcx", "P.png", "O.pcx", "--mode", "13", "--scale"}, "pcx takes no option --scale"},
        {{"pcx", "P.png", "O.pcx", "--mode", "13", "--aspect=1"}, "pcx takes no option --aspect"},
        {{"png", "P.png", "O.png", "--help"}, "png takes no option --help"},
        {{"png", "P.png", "O.png", "-x"}, "png takes no option -x"},
        // Names are taken whole: a shortening is no name.
        {{"png", "P.png", "O.png", "--asp"}, "png takes no option --asp"},
        {{"png", "P.png", "O.png", "--mod", "13"}, "png takes no option --mod"},
        {{"png", "P.png", "O.png", "--mod"}, "png takes no option --mod"},
        {{"png", "P.png", "O.png", "--sc=2"}, "png takes no option --sc"},
        // A value missing at the end, or empty.
        {{"png", "P.png", "O.png", "--scale"}, "--scale needs a value"},
        {{"png", "P.png", "O.png", "--palette", ""}, "--palette needs a value"},
        {{"png", "P.png", "O.png", "--mode="}, "--mode needs a value"},
        // A flag given a value.
        {{"png", "P.png", "O.png", "--aspect=yes"}, "--aspect takes no value"},
        {{"png", "P.png", "O.png", "--aspect="}, "--aspect takes no value"},
        // A repeated option: the last value is the one checked.
        {{"png", "P.png", "O.png", "--mode", "13", "--mode", "15"},
         "--mode 15 is not 13, 14, 16, 17 or 19"},
        // The first fault in the order of the words.
        {{"pcx", "P.png", "O.pcx", "--dither", "--mode", "13", "--zzz"},
         "pcx takes no option --zzz"},
        {{"pcx", "--zzz", "P.png", "O.pcx", "--mode"}, "pcx takes no option --zzz"},
        {{"pcx", "P.png", "O.pcx", "--mode", "--zzz"}, "--mode --zzz is not 13, 14, 16, 17 or 19"},
    };
    for (const auto& [args, why] : cases) {
        const auto run = artport_here(dir.path(), args);
        EXPECT_EQ(run.status, 2) << why;
        EXPECT_EQ(run.err, "artport: " + why + "\nTry 'artport --help'.\n");
        EXPECT_EQ(run.out, "");
    }
}

// Names and options go in any order after the command word; a repeated option's last value
// is the one used; "--" ends the options, so that a name may begin with "--".
TEST(ArtportCommandLine, NamesAndOptionsInAnyOrderAndTheLastValueCounts) {
    test::TempDir dir;
    artport_test::write_png(dir / "P.png", artport_test::sample_picture(13));
    artport_test::write_png(dir / "--P.png", artport_test::sample_picture(13));
    ASSERT_EQ(artport_here(dir.path(), {"pcx", "P.png", "REF.pcx", "--mode", "13"}).status, 0);
    const auto reference = test::read_bytes(dir / "REF.pcx");
    const std::vector<std::vector<std::string>> cases = {
        {"pcx", "--mode", "13", "P.png", "A.pcx"},
        {"pcx", "P.png", "--mode=15", "A.pcx", "--mode", "13"},
        {"pcx", "P.png", "A.pcx", "--mode", "16", "--mode=13"},
        {"pcx", "--mode", "13", "--", "--P.png", "A.pcx"},
    };
    for (const auto& args : cases) {
        std::filesystem::remove(dir / "A.pcx");
        const auto run = artport_here(dir.path(), args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(test::read_bytes(dir / "A.pcx"), reference) << args[1] << " " << args[2];
    }
}

TEST(ArtportCommandLine, HelpIsTheManual) {
    const auto run = test::run_executable(ARTPORT_EXE, {"--help"}, test::TempDir().path());
    EXPECT_EQ(run.status, 0);
    for (const char* command : {"artport pcx", "artport sprite", "artport png", "artport info",
                                "artport font IN --split FIRST SECOND THIRD"}) {
        EXPECT_NE(run.out.find(command), std::string::npos) << command;
    }
    // The modes it offers are the display-mode table's.
    EXPECT_NE(run.out.find("OUT.pcx --mode 13|14|16|17|19 [--palette"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find('@'), std::string::npos) << run.out;
}

// The program hands the report to the standard output and the errors to the standard error
// byte for byte as the command line made them, whichever of the two a run fills.
TEST(ArtportCommandLine, TheProgramWritesExactlyWhatTheCommandLineReports) {
    test::TempDir dir;
    artport_test::write_png(dir / "P.png", artport_test::sample_picture(13));
    ASSERT_EQ(artport_here(dir.path(), {"pcx", "P.png", "P.pcx", "--mode", "13"}).status, 0);
    const std::vector<std::vector<std::string>> cases = {
        {"--help"},
        {},
        {"info", "P.pcx"},
        {"info", "P.pcx", "GONE.pcx", "P.png"},
    };
    for (const auto& args : cases) {
        const auto here = artport_here(dir.path(), args);
        const auto run = test::run_executable(ARTPORT_EXE, args, dir.path());
        EXPECT_EQ(run.status, here.status) << here.err;
        EXPECT_EQ(run.out, here.out);
        EXPECT_EQ(run.err, here.err);
        EXPECT_FALSE(here.out.empty() && here.err.empty());
    }
}

// Where the report and the errors go to one place, each file's lines come in the order of the
// files: the error for the missing file between the two reports.
TEST(ArtportCommandLine, ReportAndErrorsKeepTheFilesOrderOnOneStream) {
    test::TempDir dir;
    artport_test::write_png(dir / "P.png", artport_test::sample_picture(13));
    ASSERT_EQ(artport_here(dir.path(), {"pcx", "P.png", "P.pcx", "--mode", "13"}).status, 0);
    const auto both = test::run_executable(
        "/bin/sh", {"-c", std::string("'") + ARTPORT_EXE + "' info P.pcx GONE.pcx P.png 2>&1"},
        dir.path());
    const auto first = both.out.find("P.pcx: ");
    const auto gone = both.out.find("GONE.pcx");
    const auto last = both.out.find("P.png: ");
    ASSERT_NE(first, std::string::npos) << both.out;
    ASSERT_NE(gone, std::string::npos) << both.out;
    ASSERT_NE(last, std::string::npos) << both.out;
    EXPECT_LT(first, gone) << both.out;
    EXPECT_LT(gone, last) << both.out;
}

TEST(ArtportCommandLine, BadInputsAreNamedAndLeaveTheOutputAsItWas) {
    test::TempDir dir;
    artport_test::write_png(dir / "BIG.png", artport_test::sample_picture(16));
    test::write_file(dir / "BROKEN.png", std::string("\x89PNG\r\n\x1a\n and then nothing"));
    artport_test::write_png(dir / "WIDE.png", artport_test::sample_picture(13));
    test::write_file(dir / "OLD.pcx", std::string("the old picture"));
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"pcx", "BIG.png", "OLD.pcx", "--mode", "13"},
         "BIG.png: the PNG is 640 x 350, larger than the mode 13 screen of 320 x 200"},
        {{"pcx", "BROKEN.png", "OLD.pcx", "--mode", "16"}, "BROKEN.png: "},
        {{"pcx", "GONE.png", "OLD.pcx", "--mode", "16"}, "GONE.png: No such file or directory"},
        {{"sprite", "WIDE.png", "OLD.spe"}, "WIDE.png: the PNG is 320 x 200, larger than a .spe"},
        {{"png", "OLD.pcx", "OLD.png"}, "OLD.pcx: shorter than the 128-byte header"},
    };
    for (const auto& [args, message] : cases) {
        const auto run = artport_here(dir.path(), args);
        EXPECT_EQ(run.status, 1) << message;
        EXPECT_NE(run.err.find("artport: " + message), std::string::npos) << run.err;
    }
    EXPECT_EQ(test::read_file(dir / "OLD.pcx"), "the old picture");
    EXPECT_FALSE(std::filesystem::exists(dir / "OLD.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "OLD.spe"));
}

// The table as JSON for the page: each command's lines of usage apart from its text (a line
// continued on the next joined to it), the text without its own indent, quotes escaped, every
// option with whether it takes a value, in the order of the help.
TEST(ArtportCommandLine, TheTableAsJsonSplitsEachParagraph) {
    const std::string json = artport::command_table_json();
    const std::vector<std::string> pieces = {
        R"([{"name":"pcx","usage":"artport pcx PICTURE.png OUT.pcx --mode 13|14|16|17|19 )"
        R"([--palette GAME.p13] [--dither none|diffuse|ordered|ordered8] [--keep-distinct] )"
        R"([--preview LOOK.png]\n","help":"A PNG (palette, grey or colour, with or)",
        R"({"name":"aspect","takesValue":false},{"name":"labels","takesValue":false},)"
        R"({"name":"no-labels","takesValue":false}]})",
        R"("usage":"artport cut PICTURE OUT --mode M --at X,Y\nartport cut PICTURE PATTERN)",
        // An example keeps its indent past the text's.
        R"(\nExamples: artport cut SHIP13.PCX SHIP.spe --mode 13 --at 128,64\n          artport)",
        R"({"name":"sheet","usage":"artport sheet SPRITE... SHEET.png [--columns N] [--gap G] )"
        R"([--mode 13|14|16] [--palette FILE.p13] [--index SHEET.txt]\n","help":"The sprite)",
        R"(beginning \"anomaly:\".\nExit status)",
        R"("options":[{"name":"j","takesValue":true},{"name":"depfile","takesValue":true},)"
        R"({"name":"dry-run","takesValue":false}]}])",
    };
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = json.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << "\n in " << json;
        at = found + piece.size();
    }
    EXPECT_EQ(json.back(), ']');
}

} // namespace
