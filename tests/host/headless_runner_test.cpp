// The headless front end in the test's own process: when the script's dump words run, how the
// run ends when keys run out or a dump fails, the dump formats, and the runner around an entry.
#include "host/headless_runner.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <csignal>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "host/dumps.h"
#include "host/key_script.h"
#include "host/window/program_runner.h"
#include "pc/bios.h"
#include "pc/dos_console.h"
#include "pc/machine.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// A machine fed by a key script whose dump files go into a folder of the test's own.
struct ScriptedMachine {
    explicit ScriptedMachine(const std::string& script)
        : keys(parse(dir.path().string() + "/", script)), pc(test::fonts()) {
        pc.set_key_source(&keys);
    }
    // Dump file names in the script are relative to the test's folder.
    static host::KeyScript parse(const std::string& folder, const std::string& script) {
        const auto words = host::parse_key_script(script);
        EXPECT_TRUE(words) << words.error();
        host::KeyScript in_folder;
        if (!words) {
            return in_folder;
        }
        size_t dump = 0;
        for (const auto& word : words.value()) {
            if (word.kind == host::ScriptWord::Kind::key) {
                in_folder.add_key(word.key);
            } else {
                in_folder.add_dump(word.kind, folder + std::string(words.value().file(dump++)));
            }
        }
        return in_folder;
    }
    std::string file(const std::string& name) const { return test::read_file(dir / name); }
    bool exists(const std::string& name) const { return fs::exists(dir / name); }

    test::TempDir dir;
    host::ScriptKeySource keys;
    pc::Machine pc;
};

// Reads keys and prints each character, count times.
void echo_keys(pc::Machine& pc, int count) {
    for (int i = 0; i < count; ++i) {
        pc::dos::output_char(pc, static_cast<uint8_t>(pc::bios::read_key(pc) & 0xFF));
    }
}

TEST(HeadlessRunnerTest, DumpWordsRunWhenTheProgramNextWaitsBeforeTheNextKey) {
    ScriptedMachine m("state s0.txt a state s1.txt b text t.txt c");
    echo_keys(m.pc, 3);
    EXPECT_EQ(m.file("s0.txt"), "mode 3\ncursor 0 0\nbells 0\n");
    EXPECT_EQ(m.file("s1.txt"), "mode 3\ncursor 0 1\nbells 0\n"); // what 'a' led to
    EXPECT_EQ(m.file("t.txt").substr(0, 3), "ab ");
}

TEST(HeadlessRunnerTest, AProgramWaitingWithNoKeyLeftEndsTheRunWithStatus2) {
    ScriptedMachine m("a state s.txt");
    try {
        echo_keys(m.pc, 2);
        ADD_FAILURE() << "the program got a key the script does not have";
    } catch (const pc::ProgramEnded& ended) {
        EXPECT_EQ(ended.exit_status(), host::EXIT_RUNNER_ERROR);
        EXPECT_NE(ended.message().find("no key left"), std::string::npos) << ended.message();
    }
    EXPECT_TRUE(m.exists("s.txt")); // the dump before the missing key still ran
}

TEST(HeadlessRunnerTest, WordsLeftAfterTheProgramRunOnItsLastDisplayAndKeysAreIgnored) {
    ScriptedMachine m("x F10 y state end.txt z text end-text.txt");
    echo_keys(m.pc, 1);
    pc::bios::set_cursor(m.pc, 4, 2);
    ASSERT_TRUE(m.keys.finish(m.pc));
    EXPECT_EQ(m.file("end.txt"), "mode 3\ncursor 4 2\nbells 0\n");
    EXPECT_EQ(m.file("end-text.txt").substr(0, 2), "x "); // F10, y and z never reached it
    EXPECT_TRUE(m.pc.keyboard.empty());
}

// The text and attribute dumps need a text mode; in a graphics mode the run ends with an error
// naming the word and the mode, and no file is written.
TEST(HeadlessRunnerTest, TextAndAttrInAGraphicsModeEndTheRunWithAClearError) {
    for (const char* word : {"text", "attr"}) {
        SCOPED_TRACE(word);
        ScriptedMachine m(std::string("a ") + word + " dump.txt b");
        echo_keys(m.pc, 1);
        pc::bios::set_video_mode(m.pc, pc::MODE_EGA_350);
        try {
            echo_keys(m.pc, 1);
            ADD_FAILURE() << "the run went on";
        } catch (const pc::ProgramEnded& ended) {
            EXPECT_EQ(ended.exit_status(), host::EXIT_RUNNER_ERROR);
            EXPECT_NE(ended.message().find(word), std::string::npos) << ended.message();
            EXPECT_NE(ended.message().find("mode 16"), std::string::npos) << ended.message();
        }
        EXPECT_FALSE(m.exists("dump.txt"));
    }
    ScriptedMachine after("text after.txt");
    pc::bios::set_video_mode(after.pc, pc::MODE_VGA_256);
    const auto finished = after.keys.finish(after.pc);
    ASSERT_FALSE(finished);
    EXPECT_NE(finished.error().find("mode 19"), std::string::npos) << finished.error();
}

TEST(HeadlessRunnerTest, ADumpThatCannotBeWrittenEndsTheRunNamingThePath) {
    for (const char* word : {"shot", "text", "attr", "state"}) {
        SCOPED_TRACE(word);
        ScriptedMachine m(std::string(word) + " no-such-folder/out a");
        try {
            echo_keys(m.pc, 1);
            ADD_FAILURE() << "the run went on";
        } catch (const pc::ProgramEnded& ended) {
            EXPECT_EQ(ended.exit_status(), host::EXIT_RUNNER_ERROR);
            EXPECT_NE(ended.message().find("no-such-folder/out"), std::string::npos)
                << ended.message();
        }
    }
}

TEST(HeadlessRunnerTest, TextDumpIs25LinesOf80CharactersInUtf8) {
    test::TestMachine tm;
    tm.pc.video.cell(0, 0).character = 0xC9;
    tm.pc.video.cell(0, 1).character = 'A';
    tm.pc.video.cell(24, 79).character = 0xDB;
    const std::string text = host::text_screen(tm.pc);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    EXPECT_EQ(text.substr(0, 6), "\u2554A  "); // three bytes, one, two spaces
    EXPECT_EQ(text.substr(text.size() - 5), " \u2588\n");
    const std::string blank_line = std::string(80, ' ') + "\n";
    EXPECT_EQ(text.substr(text.find('\n') + 1, 81), blank_line);
}

TEST(HeadlessRunnerTest, AttrDumpIs25LinesOf80UpperCaseHexNumbers) {
    test::TestMachine tm;
    tm.pc.video.cell(0, 0).attribute = 0x1F;
    tm.pc.video.cell(0, 1).attribute = 0xAB;
    tm.pc.video.cell(24, 79).attribute = 0x5F;
    const std::string attr = host::attr_screen(tm.pc);
    std::string first = "1F AB";
    for (int i = 2; i < 80; ++i) {
        first += " 07";
    }
    EXPECT_EQ(attr.substr(0, first.size() + 1), first + "\n");
    EXPECT_EQ(attr.size(), 25u * (80 * 3));
    EXPECT_EQ(attr.substr(attr.size() - 6), "07 5F\n");
}

// The runner around an entry of the test's own, as the programs' main functions use it.
int status_after_a_key(pc::Machine& pc) {
    pc::bios::read_key(pc);
    return 7;
}

int graphics_then_a_key(pc::Machine& pc) {
    pc::bios::set_video_mode(pc, pc::MODE_EGA_350);
    pc::bios::read_key(pc);
    return 0;
}

int line_input(pc::Machine& pc) {
    pc::dos::print(pc, "P>");
    pc::dos::stdin_gets(pc, 100);
    return 0;
}

struct RunnerResult {
    int status;
    std::string err;
};

RunnerResult run(host::ProgramEntry entry, std::vector<std::string> args) {
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    testing::internal::CaptureStderr();
    const int status = host::run_program(static_cast<int>(args.size()), argv.data(), "prog", entry);
    return {status, testing::internal::GetCapturedStderr()};
}

TEST(HeadlessRunnerTest, TheRunEndsWithTheProgramsOwnStatus) {
    const RunnerResult r = run(status_after_a_key, {"--headless", "--keys", "F1"});
    EXPECT_EQ(r.status, 7);
    EXPECT_EQ(r.err, "");
}

TEST(HeadlessRunnerTest, TextDumpOfAGraphicsModeEndsTheRunWithStatus2) {
    test::TempDir dir;
    const std::string file = (dir / "t.txt").string();
    const RunnerResult r =
        run(graphics_then_a_key, {"--headless", "--keys", "text " + file + " F1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("'text' needs a text mode"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(file));
}

TEST(HeadlessRunnerTest, CtrlCEndsTheRunAsAnInterruptedCommandAndTheWordsLeftStillRun) {
    test::TempDir dir;
    const std::string file = (dir / "s.txt").string();
    const RunnerResult r = run(line_input, {"--headless", "--keys", "a Ctrl+C state " + file});
    EXPECT_EQ(r.status, pc::EXIT_INTERRUPTED);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::read_file(file), "mode 3\ncursor 1 0\nbells 0\n");
}

TEST(HeadlessRunnerTest, KeysGivenTwiceAreRefused) {
    test::TempDir dir;
    test::write_file(dir / "k.txt", std::string("F1"));
    const RunnerResult r = run(status_after_a_key, {"--headless", "--keys", "F1", "--keys-file",
                                                    (dir / "k.txt").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--keys-file"), std::string::npos) << r.err;
}

TEST(HeadlessRunnerTest, AKeyScriptThatIsAFolderIsAClearError) {
    test::TempDir dir;
    const RunnerResult r =
        run(status_after_a_key, {"--headless", "--keys-file", dir.path().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot read the key script " + dir.path().string()), std::string::npos)
        << r.err;
}

// The key script is read only up to one byte past its bound, from any source: a file that
// never ends is refused like one that is too long, naming the file and the bound.
TEST(HeadlessRunnerTest, AKeyScriptFilePastTheBoundIsRefusedNamingItAndTheBound) {
    if (!fs::exists("/dev/zero")) {
        GTEST_SKIP() << "needs /dev/zero";
    }
    const std::string bound = "is larger than 16 MB (16777216 bytes)";
    RunnerResult r = run(status_after_a_key, {"--headless", "--keys-file", "/dev/zero"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("the key script /dev/zero " + bound), std::string::npos) << r.err;

    test::TempDir dir;
    const std::string file = (dir / "long.keys").string();
    std::string script(host::KEY_SCRIPT_MAX_BYTES, ' ');
    script.replace(script.size() - 2, 2, "F1");
    test::write_file(file, script);
    r = run(status_after_a_key, {"--headless", "--keys-file", file});
    EXPECT_EQ(r.status, 7) << r.err; // the bound itself is taken
    test::write_file(file, script + "\n");
    r = run(status_after_a_key, {"--headless", "--keys-file", file});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "prog: the key script " + file + " " + bound + ", the most a key script may have\n");
    // Given inline, the script is "the key script".
    r = run(status_after_a_key, {"--headless", "--keys", script + " "});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("prog: the key script " + bound), std::string::npos) << r.err;
}

// Standard input that never ends, as `--keys-file -` reads it: a pipe that a thread fills
// with keys until the reader closes it, counting what went in.
class EndlessInput {
public:
    EndlessInput() {
        int ends[2] = {-1, -1};
        EXPECT_EQ(::pipe(ends), 0);
        saved_ = ::dup(STDIN_FILENO);
        ::dup2(ends[0], STDIN_FILENO);
        ::close(ends[0]);
        writer_ = std::thread([this, fd = ends[1]] {
            const std::string chunk(4096, 'a');
            ssize_t wrote = 0;
            while ((wrote = ::write(fd, chunk.data(), chunk.size())) > 0) {
                taken_ += static_cast<size_t>(wrote);
            }
            ::close(fd);
        });
    }
    // The bytes that went into the pipe: at most what was read and what the pipe holds.
    size_t taken() {
        // Closing the reading end stops the writer (EPIPE; SIGPIPE is ignored meanwhile).
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
        writer_.join();
        return taken_;
    }

private:
    int saved_ = -1;
    std::thread writer_;
    size_t taken_ = 0;
};

TEST(HeadlessRunnerTest, AKeyScriptOnStandardInputIsReadOnlyToItsBound) {
    const auto old_handler = std::signal(SIGPIPE, SIG_IGN);
    EndlessInput endless;
    const RunnerResult r = run(status_after_a_key, {"--headless", "--keys-file", "-"});
    const size_t taken = endless.taken();
    std::signal(SIGPIPE, old_handler);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "prog: the key script is larger than 16 MB (16777216 bytes), the most a "
                     "key script may have\n");
    constexpr size_t PIPE_HOLDS_AT_MOST = 1024 * 1024;
    EXPECT_LE(taken, host::KEY_SCRIPT_MAX_BYTES + 1 + PIPE_HOLDS_AT_MOST);
}

} // namespace
