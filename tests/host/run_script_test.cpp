// scripts/run in a copy of the project with the build stood in for (cmake a no-op, the built
// sprite cutter linked in): the program works in the folder the script is run from, or in the
// project's work/ folder when run from the project's own, which gets the samples it lacks and
// keeps every file of the user's from one start (and build) to the next; and artport started
// by it as the programs are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/pcx_fixture.h"
#include "support/test_helpers.h"

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_ROOT = fs::path(__FILE__).parent_path().parent_path().parent_path();

// Mode 16, the picture, the box moved, captured, saved as MINE, and out.
constexpr const char* SAVE_MINE =
    "F5 F1 \"SHIP16\" Enter Enter Right 6 Enter Space F2 \"MINE\" Enter Space F10";

uint8_t stripes(int x, int y) {
    return static_cast<uint8_t>((x / 3 + y) & 15);
}

class RunScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "scripts");
        fs::create_directories(root_ / "build-release" / "samples");
        fs::create_directories(bin_);
        fs::create_directories(user_);
        fs::copy_file(SOURCE_ROOT / "scripts" / "run", root_ / "scripts" / "run");
        test::write_file(root_ / "scripts" / "deps.sh", std::string("install_packages() { :; }\n"));
        test::write_file(bin_ / "cmake", std::string("#!/bin/sh\nexit 0\n"));
        fs::permissions(bin_ / "cmake", fs::perms::owner_all);
        fs::create_symlink(SPRIVOX_EXE, root_ / "build-release" / "sprivox");
        sample_ = test::make_pcx_16(640, 350, 640, 350, stripes);
        test::write_file(root_ / "build-release" / "samples" / "SHIP16.PCX", sample_);
        test::write_file(root_ / "build-release" / "samples" / "SHIP13.PCX", sample_);
    }

    test::RunResult run_from(const fs::path& folder, const std::vector<std::string>& args = {
                                                         "--headless", "--keys", SAVE_MINE}) {
        const std::string path = bin_.string() + ":" + std::getenv("PATH");
        std::vector<std::string> command = {"PATH=" + path, "bash",
                                            (root_ / "scripts" / "run").string()};
        command.insert(command.end(), args.begin(), args.end());
        return test::run_executable("/usr/bin/env", command, folder);
    }

    // Puts an executable shell script at path.
    static void write_script(const fs::path& path, const std::string& text) {
        test::write_file(path, "#!/bin/sh\n" + text);
        fs::permissions(path, fs::perms::owner_all);
    }

    test::TempDir dir_;
    fs::path root_ = dir_ / "project";
    fs::path bin_ = dir_ / "bin";
    fs::path user_ = dir_ / "my sprites";
    std::vector<uint8_t> sample_;
};

TEST_F(RunScriptTest, RunFromAnotherFolderTheProgramWorksThere) {
    test::write_file(user_ / "SHIP16.PCX", sample_);
    const auto run = run_from(user_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fs::file_size(user_ / "MINE.spe"), 2048u);
    EXPECT_FALSE(fs::exists(root_ / "work"));
    EXPECT_FALSE(fs::exists(root_ / "build-release" / "samples" / "MINE.spe"));
    EXPECT_FALSE(fs::exists(user_ / "SHIP13.PCX")) << "the user's folder gets no samples";
}

// artport's build target is not its name, which its library has: the script asks cmake for
// the program's target and runs the program with the arguments given, in the user's folder.
TEST_F(RunScriptTest, ArtportIsBuiltAndRunInTheFolderTheScriptIsRunFrom) {
    const fs::path cmake_log = dir_ / "cmake.log";
    write_script(bin_ / "cmake", "echo \"$*\" >> '" + cmake_log.string() + "'\n");
    write_script(root_ / "build-release" / "artport", "pwd -P\nprintf '[%s]' \"$@\"\n");
    const auto run = run_from(user_, {"artport", "info", "my ship.pcx"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, fs::canonical(user_).string() + "\n[info][my ship.pcx]");
    EXPECT_NE(test::read_file(cmake_log).find("--target artport_program sample_files"),
              std::string::npos)
        << test::read_file(cmake_log);
}

TEST_F(RunScriptTest, RunFromTheProjectItWorksInWorkWhichKeepsTheUsersFiles) {
    auto run = run_from(root_);
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path work = root_ / "work";
    EXPECT_EQ(fs::file_size(work / "MINE.spe"), 2048u);
    EXPECT_EQ(test::read_bytes(work / "SHIP13.PCX"), sample_);
    EXPECT_FALSE(fs::exists(root_ / "build-release" / "samples" / "MINE.spe"));

    // The user's own picture in place of a sample, a sample deleted, and one renamed in lower
    // case: the next start (after a build) gives back only the missing one, overwriting nothing.
    test::write_file(work / "SHIP16.PCX",
                     test::make_pcx_16(640, 350, 640, 350, [](int, int) { return uint8_t{4}; }));
    const auto users_picture = test::read_bytes(work / "SHIP16.PCX");
    fs::rename(work / "SHIP13.PCX", work / "ship13.pcx");
    test::write_file(root_ / "build-release" / "samples" / "SHIP19.PCX", sample_);
    run = run_from(root_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::read_bytes(work / "SHIP16.PCX"), users_picture);
    EXPECT_FALSE(fs::exists(work / "SHIP13.PCX"));
    EXPECT_TRUE(fs::exists(work / "ship13.pcx"));
    EXPECT_EQ(test::read_bytes(work / "SHIP19.PCX"), sample_);
    EXPECT_TRUE(fs::exists(work / "MINE.spe"));
    EXPECT_TRUE(fs::exists(work / "MINE.bak")) << "the second save keeps the first as .bak";
}

} // namespace
