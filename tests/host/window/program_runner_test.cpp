// The machine options and the headless runner of the real executable: bad options and scripts
// end with a clear message and status 2 before the program starts, dumps after the program's
// end see its last display, and the program's own status comes back.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// Googletest builds a new fixture for each test, so each has a directory of its own, while several
// runs within one test share it. The executable works in that directory, which is why scripts can
// use bare file names and file() and exists() find the results there.
class RunnerTest : public testing::Test {
protected:
    // `input` is what the executable reads from its standard input; only a script given as "-"
    // needs it here.
    test::RunResult sprivox(std::vector<std::string> args, const std::string& input = "") {
        return test::run_executable(SPRIVOX_EXE, args, dir_.path(), input);
    }
    // The whole script travels as one argument, spaces included, and the further options follow
    // it.
    test::RunResult headless(const std::string& keys, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless", "--keys", keys};
        args.insert(args.end(), more.begin(), more.end());
        return sprivox(args);
    }
    std::string file(const std::string& name) const { return test::read_file(dir_ / name); }
    bool exists(const std::string& name) const { return fs::exists(dir_ / name); }

    test::TempDir dir_;
};

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(RunnerTest, UnknownKeyWordIsNamedAndTheProgramNeverStarts) {
    // The dump stands before the bad word, so a runner that checked words only as it reached them
    // would have written before.txt.
    const auto r = headless("state before.txt F4 Blah F10");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(mentions(r.err, "Blah")) << r.err;
    EXPECT_FALSE(exists("before.txt"));
}

TEST_F(RunnerTest, UnknownOptionIsNamedWithStatus2) {
    const auto r = sprivox({"--headless", "--bogus", "--keys", "F10"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(mentions(r.err, "--bogus")) << r.err;
}

TEST_F(RunnerTest, BadOptionValuesAreNamedWithStatus2) {
    // The first list names its type because the loop cannot deduce one from nested braces alone.
    // The second element of each list is the text the message must repeat, so the option at fault
    // has to stay in that place.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--memory", "700", "--keys", "F10"},
          {"--headless", "--memory", "lots", "--keys", "F10"},
          {"--headless", "--scale", "0", "--keys", "F10"},
          {"--headless", "--aspect", "round", "--keys", "F10"},
          {"--headless", "--keys-file"},
          {"--headless", "stray", "--keys", "F10"},
          {"--headless", "--headless=yes", "--keys", "F10"}}) {
        const auto r = sprivox(args);
        EXPECT_EQ(r.status, 2) << args[1];
        EXPECT_TRUE(mentions(r.err, args[1])) << r.err;
    }
}

TEST_F(RunnerTest, MissingKeyScriptFileIsNamedWithStatus2) {
    const auto r = sprivox({"--headless", "--keys-file", "missing.keys"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(mentions(r.err, "missing.keys")) << r.err;
    EXPECT_TRUE(mentions(r.err, "No such file or directory")) << r.err;
}

TEST_F(RunnerTest, KeyScriptComesFromAFileOrFromStandardInput) {
    // Covers comments on a line of their own and after a word, and line ends as separators. The
    // dump after F10 still runs, on the final display.
    test::write_file(dir_ / "script.keys",
                     std::string("# leave at once\nF10\nstate from-file.txt  # after the end\n"));
    auto r = sprivox({"--headless", "--keys-file", "script.keys"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(file("from-file.txt"), "mode 3\ncursor 0 0\nbells 0\n");

    // F8 rings the bell once here, so this run's state differs from the one of the script file:
    // bells 1, not 0.
    r = sprivox({"--headless", "--keys-file", "-"}, "F8 F10 state from-stdin.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(file("from-stdin.txt"), "mode 3\ncursor 0 0\nbells 1\n");
}

TEST_F(RunnerTest, UnwritableScreenshotPathIsAClearErrorWithStatus2) {
    // F10 alone would end with status 0, so the 2 shows that the failed write decides the result.
    // The missing folder is not created.
    const auto r = headless("shot no-such-folder/main.png F10");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(mentions(r.err, "no-such-folder/main.png")) << r.err;
    EXPECT_TRUE(mentions(r.err, "No such file or directory")) << r.err;
}

TEST_F(RunnerTest, AScriptThatRunsOutOfKeysEndsWithAMessageAndStatus2) {
    // "F4" runs dry after one key and "" before the first; an empty script is accepted as a value
    // and fails only when a key is wanted.
    for (const char* keys : {"F4", ""}) {
        const auto r = headless(keys);
        EXPECT_EQ(r.status, 2) << keys;
        EXPECT_TRUE(mentions(r.err, "no key left")) << r.err;
    }
}

TEST_F(RunnerTest, MissingFontsNameThePackageToInstall) {
    // The folder exists but is empty, so the error is about missing fonts and not about a missing
    // folder.
    fs::create_directory(dir_ / "no-fonts");
    const auto r = headless("F10", {"--font-dir", (dir_ / "no-fonts").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(mentions(r.err, "fonts-pc")) << r.err;
}

TEST_F(RunnerTest, WordsAfterTheEndRunOnTheFinalDisplayAndKeysAfterItAreIgnored) {
    // F4 would change the mode if it still reached the program, so mode 3 in the dump shows it was
    // ignored.
    const auto r =
        headless("F10 F4 state end.txt Esc text end-text.txt attr end-attr.txt shot end.png");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(file("end.txt"), "mode 3\ncursor 0 0\nbells 0\n");
    std::string blank_text, blank_attr;
    // The text dump keeps trailing spaces: 80 and a line end make 81 characters a row. The
    // attribute dump has two digits a cell with a space between cells and a line end after the
    // last, 240 characters a row.
    for (int row = 0; row < 25; ++row) {
        blank_text += std::string(80, ' ') + "\n";
        for (int column = 0; column < 80; ++column) {
            blank_attr += column < 79 ? "07 " : "07\n";
        }
    }
    EXPECT_EQ(file("end-text.txt"), blank_text);
    EXPECT_EQ(file("end-attr.txt"), blank_attr);
    EXPECT_TRUE(exists("end.png"));
}

TEST_F(RunnerTest, TooLittleMemoryShowsInsufficientMemoryWithStatus1) {
    // No key is in the script: the program ends by itself, and both dumps then run on its last
    // display.
    const auto r = headless("text screen.txt state state.txt", {"--memory", "1"});
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string screen = file("screen.txt");
    // The message has 20 characters, so 60 spaces fill the row; the second row starts at offset
    // 81. The cursor at 1 0 has moved to the start of that row.
    EXPECT_EQ(screen.substr(0, 81), "Insufficient memory." + std::string(60, ' ') + "\n");
    EXPECT_EQ(screen.substr(81, 81), std::string(80, ' ') + "\n");
    EXPECT_EQ(file("state.txt"), "mode 3\ncursor 1 0\nbells 0\n");
    EXPECT_EQ(r.out, ""); // the program's output is the modelled screen's, not the host's
}

TEST_F(RunnerTest, HelpAndVersionAnswerWithStatus0) {
    // Both answers come on standard output, whereas the tests above look for errors on standard
    // error.
    auto r = sprivox({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--headless", "--keys", "--keys-file", "--memory", "--font-dir",
                               "--scale", "--version"}) {
        EXPECT_TRUE(mentions(r.out, option)) << option;
    }
    r = sprivox({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(mentions(r.out, "sprivox")) << r.out;
}

} // namespace
