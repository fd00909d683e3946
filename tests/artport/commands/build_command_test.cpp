// artport build over a list of conversions: it runs what is missing, leaves what is up to date
// untouched, runs exactly the lines that depend on a touched input, gives the same bytes at any
// -j, keeps writers before readers, refuses circles and bad lines, and its dependency file
// drives the real make.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "tests/artport/artport_support.h"

namespace {

namespace fs = std::filesystem;
using artport_test::artport_here;

// The ship in mode 16 and in mode 19 (with its palette file), its sprites (one matched to the
// mode-19 picture's palette file), and a look at the mode-19 picture.
constexpr const char* LIST = R"(# the ship and its sprites
pcx ship.png SHIP.PCX --mode 16
pcx "ship 19.png" SHIP19.PCX --mode 19   # with SHIP19.p13 beside it
sprite icon.png ICON.SPE
png SHIP19.PCX look.png --scale 2
sprite small.png SMALL.SPM --palette SHIP19.p13
)";

const char* const OUTPUTS[] = {"SHIP.PCX", "SHIP19.PCX", "SHIP19.p13",
                               "ICON.SPE", "look.png",   "SMALL.SPM"};

artport::IndexedPicture square_picture(int side, uint8_t colour) {
    return {side, side, std::vector<uint8_t>(static_cast<std::size_t>(side * side), colour),
            artport::mode_palette(*artport::find_mode(side == 32 ? 19 : 16))};
}

void write_assets(const fs::path& dir, const std::string& list = LIST) {
    artport_test::write_png(dir / "ship.png", artport_test::sample_picture(16));
    artport_test::write_png(dir / "ship 19.png", artport_test::sample_picture(19));
    artport_test::write_png(dir / "icon.png", square_picture(64, 4));
    artport_test::write_png(dir / "small.png", square_picture(32, 40));
    test::write_file(dir / "build.list", list);
}

void set_time(const fs::path& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Every file of the folder an hour old, so that a file then set to now is newer than all.
void age_everything(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        set_time(entry.path(), ::time(nullptr) - 3600);
    }
}

std::map<std::string, timespec> times_of(const fs::path& dir) {
    std::map<std::string, timespec> times;
    for (const char* name : OUTPUTS) {
        struct stat status {};
        EXPECT_EQ(::stat((dir / name).c_str(), &status), 0) << name;
        times[name] = status.st_mtim;
    }
    return times;
}

// The numbers of the lines the report says ran (each run begins with its line's words).
std::set<int> lines_run(const std::string& out) {
    std::set<int> lines;
    std::size_t at = 0;
    const std::string prefix = "build.list:";
    while ((at = out.find(prefix, at)) != std::string::npos) {
        at += prefix.size();
        const std::size_t colon = out.find(':', at);
        if (colon != std::string::npos && std::isdigit(static_cast<unsigned char>(out[at]))) {
            lines.insert(std::stoi(out.substr(at, colon - at)));
        }
    }
    return lines;
}

TEST(ArtportBuild, RunsOnceThenLeavesEverythingUntouched) {
    test::TempDir dir;
    write_assets(dir.path());
    const auto first = artport_here(dir.path(), {"build", "build.list", "-j", "4"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(lines_run(first.out), (std::set<int>{2, 3, 4, 5, 6}));
    age_everything(dir.path());
    set_time(dir / "build.list", ::time(nullptr) - 7200);
    const auto before = times_of(dir.path());
    const auto again = artport_here(dir.path(), {"build", "build.list"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "build.list: 0 of 5 lines ran\n");
    const auto after = times_of(dir.path());
    for (const char* name : OUTPUTS) {
        EXPECT_EQ(before.at(name).tv_sec, after.at(name).tv_sec) << name;
        EXPECT_EQ(before.at(name).tv_nsec, after.at(name).tv_nsec) << name;
    }
}

// A touched input runs the lines that read it and the lines that read what those write.
TEST(ArtportBuild, ATouchedInputRunsExactlyTheLinesThatDependOnIt) {
    const struct {
        const char* touched;
        std::set<int> run;
    } cases[] = {
        {"ship.png", {2}},      {"ship 19.png", {3, 5, 6}},      {"icon.png", {4}},
        {"SHIP19.p13", {5, 6}}, // an output newer than its line's inputs: only its readers run
        {"small.png", {6}},     {"build.list", {2, 3, 4, 5, 6}},
    };
    test::TempDir dir;
    write_assets(dir.path());
    ASSERT_EQ(artport_here(dir.path(), {"build", "build.list"}).status, 0);
    for (const auto& c : cases) {
        age_everything(dir.path());
        set_time(dir / c.touched, ::time(nullptr));
        const auto run = artport_here(dir.path(), {"build", "build.list", "-j", "8"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(lines_run(run.out), c.run) << c.touched << "\n" << run.out;
    }
}

TEST(ArtportBuild, EveryOutputIsTheSameAtOneLineOrEightAtOnce) {
    test::TempDir one, eight;
    write_assets(one.path());
    write_assets(eight.path());
    ASSERT_EQ(artport_here(one.path(), {"build", "build.list", "-j", "1"}).status, 0);
    ASSERT_EQ(artport_here(eight.path(), {"build", "build.list", "-j8"}).status, 0);
    for (const char* name : OUTPUTS) {
        EXPECT_EQ(test::read_bytes(one / name), test::read_bytes(eight / name)) << name;
        EXPECT_FALSE(test::read_bytes(one / name).empty()) << name;
    }
}

// The lines run in the list's folder, wherever artport is called from, and say so in its name.
TEST(ArtportBuild, ADryRunSaysWhichLinesWouldRunAndWhyAndChangesNothing) {
    test::TempDir dir;
    fs::create_directory(dir / "art");
    write_assets(dir / "art");
    artport_test::write_png(dir / "art" / "ICON.SPE", square_picture(64, 1)); // any file will do
    set_time(dir / "art" / "ICON.SPE", ::time(nullptr) + 60);
    const auto run = artport_here(dir.path(), {"build", "art/build.list", "--dry-run"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "art/build.list:2: would run: pcx ship.png SHIP.PCX --mode 16 (art/SHIP.PCX is "
              "missing)\n"
              "art/build.list:3: would run: pcx \"ship 19.png\" SHIP19.PCX --mode 19 "
              "(art/SHIP19.PCX is missing)\n"
              "art/build.list:4: up to date\n"
              "art/build.list:5: would run: png SHIP19.PCX look.png --scale 2 (line 3 runs "
              "before it)\n"
              "art/build.list:6: would run: sprite small.png SMALL.SPM --palette SHIP19.p13 "
              "(line 3 runs before it)\n"
              "art/build.list: 4 of 5 lines would run\n");
    EXPECT_FALSE(fs::exists(dir / "art" / "SHIP.PCX"));
}

// Lines that wait for each other are refused before any runs, naming the lines and files.
TEST(ArtportBuild, ACircleIsRefusedNamingItsLines) {
    const struct {
        const char* list;
        const char* message;
    } cases[] = {
        {"png A.PCX B.png\npcx B.png A.PCX --mode 16\n",
         "artport: build.list: lines 1 and 2 wait for each other in a circle: line 1 reads "
         "A.PCX, which line 2 writes; line 2 reads B.png, which line 1 writes\n"},
        {"sprite ship.png X.SPE\npng A.PCX B.png\n\npcx B.png A.PCX --mode 16\n",
         "artport: build.list: lines 2 and 4 wait for each other in a circle: line 2 reads "
         "A.PCX, which line 4 writes; line 4 reads B.png, which line 2 writes\n"},
        {"png a.pcx A.PCX\n", "artport: build.list: line 1 reads a.pcx, which it writes itself\n"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        write_assets(dir.path(), c.list);
        const auto run = artport_here(dir.path(), {"build", "build.list"});
        EXPECT_EQ(run.status, 2) << c.list;
        EXPECT_EQ(run.err, c.message) << c.list;
        EXPECT_FALSE(fs::exists(dir / "X.SPE"));
    }
}

// Two lines that write one file run in the list's order, so the last line's picture stays.
TEST(ArtportBuild, TwoLinesWritingOneFileRunInTheListsOrder) {
    test::TempDir dir;
    write_assets(dir.path(), "sprite icon.png ONE.SPE\npcx ship.png ONE.SPE --mode 16\n"
                             "sprite icon.png TWO.SPE\n");
    ASSERT_EQ(artport_here(dir.path(), {"pcx", "ship.png", "SHIP.PCX", "--mode", "16"}).status, 0);
    for (int round = 0; round < 5; ++round) {
        fs::remove(dir / "ONE.SPE");
        const auto run = artport_here(dir.path(), {"build", "build.list", "-j", "8"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(test::read_bytes(dir / "ONE.SPE"), test::read_bytes(dir / "SHIP.PCX"));
    }
}

// A list with a line that makes no sense runs none of its lines; a line that fails gives its
// status, and the lines that wait for it do not run while the others do.
TEST(ArtportBuild, ABadLineGivesItsStatusNamingItsLine) {
    const struct {
        const char* label;
        const char* list;
        int status;
        const char* err;
    } cases[] = {
        {"unknown command", "sprite icon.png I.SPE\nconvert a b\n", 2,
         "artport: build.list:2: unknown command convert (pcx, sprite, png, cut, sheet, unsheet, "
         "export, font, palette, info or build)\n"},
        {"build in a list", "build other.list\n", 2,
         "artport: build.list:1: a build list cannot run build\n"},
        {"open quote", "sprite \"icon.png I.SPE\n", 2,
         "artport: build.list:1: a quote that is not closed\n"},
        {"bad option", "pcx ship.png S.PCX --mode 12\nsprite icon.png I.SPE --mod 3\n", 2,
         "artport: build.list:2: sprite takes no option --mod\n"},
        {"missing input", "pcx gone.png G.PCX --mode 16\npng G.PCX G.png\nsprite icon.png I.SPE\n",
         1,
         "build.list:1: artport: gone.png: No such file or directory\n"
         "build.list:2: not run: line 1, which it waits for, failed\n"},
        {"nonsense for the command", "pcx ship.png --mode 16\n", 2,
         "build.list:1: artport: pcx needs a PNG and the PCX file to write\n"
         "build.list:1: Try 'artport --help'.\n"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        write_assets(dir.path(), c.list);
        const auto run = artport_here(dir.path(), {"build", "build.list"});
        EXPECT_EQ(run.status, c.status) << c.label;
        EXPECT_EQ(run.err, c.err) << c.label;
        EXPECT_EQ(fs::exists(dir / "I.SPE"), c.status == 1) << c.label;
    }
}

TEST(ArtportBuild, ItsOwnCommandLineIsChecked) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {{"build"}, 2, "artport: build needs one build list\n"},
        {{"build", "build.list", "-j", "0"},
         2,
         "artport: -j 0 is not a whole number from 1 to 1024\n"},
        {{"build", "build.list", "-j"}, 2, "artport: -j needs a value\n"},
        {{"build", "build.list", "-k"}, 2, "artport: build takes no option -k\n"},
        {{"build", "gone.list"}, 1, "artport: gone.list: No such file or directory\n"},
    };
    test::TempDir dir;
    write_assets(dir.path());
    for (const auto& c : cases) {
        const auto run = artport_here(dir.path(), c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        EXPECT_EQ(run.err.substr(0, run.err.find("Try")), c.err) << c.args.back();
    }
}

// GNU make from PATH, when the program of that name is it.
std::optional<std::string> real_make() {
    const char* path = std::getenv("PATH");
    std::string folders = path == nullptr ? "" : path;
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / "make";
        start = end + 1;
        if (::access(candidate.c_str(), X_OK) == 0 &&
            test::run_executable(candidate, {"--version"}, fs::current_path())
                    .out.rfind("GNU Make", 0) == 0) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

// make, given the dependency file, calls the build when an input changed and only then.
TEST(ArtportBuild, TheDependencyFileDrivesMake) {
    const auto make_program = real_make();
    if (!make_program) {
        GTEST_SKIP() << "GNU make is not on PATH (install the make package)";
    }
    test::TempDir dir;
    write_assets(dir.path());
    test::write_file(dir / "Makefile", std::string("all: SHIP.PCX ICON.SPE SMALL.SPM look.png\n"
                                                   "SHIP.PCX ICON.SPE SMALL.SPM look.png:\n\t'") +
                                           ARTPORT_EXE +
                                           "' build build.list --depfile build.d\n"
                                           "-include build.d\n");
    const auto make = [&](const std::vector<std::string>& args) {
        return test::run_executable(*make_program, args, dir.path());
    };
    const auto first = make({"-s"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(test::read_file(dir / "build.d").find("ship\\ 19.png"), std::string::npos);
    EXPECT_EQ(make({"-q"}).status, 0);
    age_everything(dir.path());
    EXPECT_EQ(make({"-q"}).status, 0);
    set_time(dir / "small.png", ::time(nullptr));
    EXPECT_EQ(make({"-q"}).status, 1);
    const auto second = make({"-s"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(lines_run(second.out), std::set<int>{6}) << second.out;
    EXPECT_EQ(make({"-q"}).status, 0);
}

} // namespace

namespace {

// Cuts, sheets and exports in a list kept in a folder of its own: every name, the pattern's and
// those a list of cuts gives included, stands in the list's folder, and a second run finds every
// output up to date.
TEST(ArtportBuild, CutsSheetsAndExportsWriteInTheListsFolderAndAreThenUpToDate) {
    test::TempDir dir;
    const fs::path art = dir / "art";
    fs::create_directory(art);
    artport_test::write_png(dir / "ship.png", artport_test::sample_picture(13));
    ASSERT_EQ(artport_here(dir.path(), {"pcx", "ship.png", "art/SHIP.PCX", "--mode", "13"}).status,
              0);
    test::write_file(art / "CUTS.TXT", "ONE.spe 0 0\nTWO.spe,64,0\n");
    test::write_file(art / "build.list", "cut SHIP.PCX G%02d.spe --mode 13 --grid 0,0 --count 2\n"
                                         "sheet G01.spe G02.spe sheet.png --index sheet.txt\n"
                                         "cut SHIP.PCX --mode 13 --list CUTS.TXT\n"
                                         "export G01.spe g01.h\n");
    const auto first = artport_here(dir.path(), {"build", "art/build.list", "-j", "3"});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    for (const char* name :
         {"G01.spe", "G02.spe", "sheet.png", "sheet.txt", "ONE.spe", "TWO.spe"}) {
        EXPECT_TRUE(fs::exists(art / name)) << name;
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    }
    EXPECT_EQ(test::read_file(art / "ONE.spe"), test::read_file(art / "G01.spe"));
    EXPECT_EQ(test::read_file(art / "TWO.spe"), test::read_file(art / "G02.spe"));
    age_everything(art);
    set_time(art / "build.list", ::time(nullptr) - 7200);
    const auto again = artport_here(dir.path(), {"build", "art/build.list"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "art/build.list: 0 of 4 lines ran\n");
}

} // namespace
