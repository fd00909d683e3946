// Each program meeting files that are not what they seem: a named pipe where a picture, a
// palette, a CGA picture, a font or an output should be (none may wait for ever for the pipe's
// other end), and a limit on the size of written files, which each program must report as a
// failed write rather than be ended by its signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "hostile/hostile_support.h"
#include "samples/pif_samples.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// A CGA screen dump: a 7-byte header and the 16,384-byte screen.
std::string cga_dump() {
    std::string dump(7 + 16384, '\0');
    for (size_t i = 7; i < dump.size(); ++i) {
        dump[i] = static_cast<char>(i * 37 + i / 80);
    }
    return dump;
}

// The folder every case starts from: a picture, its palette, a CGA picture and three fonts.
void make_files(const fs::path& dir) {
    test::write_file(dir / "PIC.PCX", hostile::position_picture());
    test::write_file(dir / "PIC.p13", std::string(768, '\x20'));
    test::write_file(dir / "IN.CGA", cga_dump());
    for (const char* font : {"FIRST.PIF", "SECOND.PIF", "THIRD.PIF"}) {
        test::write_file(dir / font, samples::filled_pif_font(0x11));
    }
}

enum class Program { sprivox, imgconv, kernweld };

const char* executable(Program program) {
    switch (program) {
    case Program::sprivox:
        return SPRIVOX_EXE;
    case Program::imgconv:
        return IMGCONV_EXE;
    case Program::kernweld:
        break;
    }
    return KERNWELD_EXE;
}

struct PipeCase {
    const char* label;
    Program program;
    const char* pipe;    // the file that is a named pipe
    const char* keys;    // the key script, with %DUMP% for the text dump's name
    const char* message; // what the text dump's message row or the output ends with
    int status;
};

void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.label;
}

class NamedPipe : public testing::TestWithParam<PipeCase> {};

TEST_P(NamedPipe, IsRefusedAtOnceLikeAFileThatIsNotThere) {
    const PipeCase& c = GetParam();
    test::TempDir work;
    test::TempDir dumps;
    make_files(work.path());
    fs::remove(work / c.pipe);
    ASSERT_EQ(::mkfifo((work / c.pipe).c_str(), 0644), 0);
    const std::string dump = (dumps / "screen.txt").string();
    std::vector<std::string> args = {"FIRST", "SECOND", "THIRD", "OUT"};
    if (c.program != Program::kernweld) {
        std::string keys = c.keys;
        keys.replace(keys.find("%DUMP%"), 6, dump);
        args = {"--headless", "--keys", keys};
    }
    const auto run = hostile::run_child(
        executable(c.program), args,
        {.cwd = work.path(), .file_size_limit = {}, .unprivileged = false, .timeout_seconds = 20});
    EXPECT_EQ(run.status, c.status) << "a status of 142 is a run that waited for the pipe\n"
                                    << run.out << run.err;
    const std::string shown = c.program == Program::kernweld ? run.out : test::read_file(dump);
    EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    EXPECT_TRUE(fs::is_fifo(work / c.pipe)) << "the pipe is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, NamedPipe,
    testing::Values(
        PipeCase{"Picture", Program::sprivox, "PIC.PCX",
                 "F4 F1 \"PIC\" Enter text %DUMP% Space Esc F10", "File PIC.pcx not found.", 0},
        PipeCase{"Palette", Program::sprivox, "PIC.p13",
                 "F7 F1 \"PIC\" Enter Enter Enter text %DUMP% Space F10",
                 "Sprite saved to memory buffer.", 0},
        // The converter reports on a graphics screen, which has no text dump: its own tests
        // check the reports; here it must not wait and must end as usual.
        PipeCase{"CgaPicture", Program::imgconv, "IN.CGA", "i \"IN.CGA\" Enter d q state %DUMP%",
                 "", 0},
        PipeCase{"ConverterOutput", Program::imgconv, "OUT.pcx",
                 "i \"IN.CGA\" Enter o \"OUT\" Enter f q state %DUMP%", "", 0},
        PipeCase{"Font", Program::kernweld, "SECOND.PIF", "", "Can not open SECOND.PIF\n", 1},
        PipeCase{"JoinedFont", Program::kernweld, "OUT.PIF", "", "\nCan not create output file.\n",
                 1}),
    test::CaseName());

struct LimitCase {
    const char* label;
    Program program;
    const char* output; // the file written, which holds an earlier version
    const char* keys;
    int status;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.label;
}

class FileSizeLimit : public testing::TestWithParam<LimitCase> {};

// The limit lets every file grow to 1000 bytes: the earlier output fits, the new one does not.
// The program reports the failed write and ends as usual, and the folder is as it was.
TEST_P(FileSizeLimit, EndsTheWriteNotTheProgramAndKeepsTheEarlierFile) {
    const LimitCase& c = GetParam();
    test::TempDir work;
    make_files(work.path());
    test::write_file(work / c.output, std::string("the earlier version"));
    const auto before = hostile::folder_contents(work.path());
    std::vector<std::string> args = {"FIRST", "SECOND", "THIRD", "OUT"};
    if (c.program != Program::kernweld) {
        args = {"--headless", "--keys", c.keys};
    }
    const auto run =
        hostile::run_child(executable(c.program), args,
                           {.cwd = work.path(), .file_size_limit = 1000, .unprivileged = false});
    EXPECT_EQ(run.status, c.status) << "a status of 153 is a program ended by the signal\n"
                                    << run.out << run.err;
    EXPECT_EQ(hostile::folder_contents(work.path()), before);
    if (c.program == Program::kernweld) {
        EXPECT_TRUE(run.out.ends_with("\nCan not write output file.\n")) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, FileSizeLimit,
    testing::Values(LimitCase{"SpriteCutter", Program::sprivox, "SHIP.spe",
                              "F4 F1 \"PIC\" Enter Enter Enter Space F2 \"SHIP\" Enter Space F10",
                              0},
                    LimitCase{"Converter", Program::imgconv, "OUT.pcx",
                              "i \"IN.CGA\" Enter o \"OUT\" Enter m \"16\" Enter f q", 0},
                    LimitCase{"FontJoiner", Program::kernweld, "OUT.PIF", "", 1}),
    test::CaseName());

} // namespace
