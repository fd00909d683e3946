// Faults users reported, each reproduced as they found it and now giving its expected
// result, run as root and as an ordinary user: a sprite save killed after its backup step, dumps
// past a file-size limit or into a named pipe, a rewrite over a huge sparse file, a sprite's
// permissions and owner, dump names as long as a folder takes, and a font with its glyphs zeroed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "hostile/hostile_support.h"
#include "samples/pif_samples.h"
#include "support/font_tables.h"
#include "support/program_copy.h"
#include "support/test_helpers.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t OTHER_ID = 65533; // the owner of another user's files
const char* const SAVE_SHIP = "F4 F1 \"PIC\" Enter Enter Enter Space F2 \"SHIP\" Enter Space F10";
const std::string OLD_SPRITE(2048, 'o');
const std::string OLDER_BACKUP(100, 'b');

enum class User { root, ordinary };

// One reproduction's folder and runs, as the row's user.
struct Session {
    test::TempDir dir;
    User user = User::root;

    fs::path work() const { return dir.path(); }
    bool ordinary() const { return user == User::ordinary; }

    test::ChildRun run(const std::string& exe, const std::vector<std::string>& args,
                       std::optional<rlim_t> size_limit = {}) const {
        test::ChildOptions options;
        options.cwd = work();
        options.unprivileged = ordinary();
        options.file_size_limit = size_limit;
        options.timeout_seconds = 60;
        return test::run_child(exe, args, options);
    }
    // Gives the folder to the ordinary user, once it holds what the row made.
    void ready() const {
        if (ordinary()) {
            hostile::give_to_unprivileged_user(work());
        }
    }
    void write(const std::string& name, const std::string& bytes) const {
        test::write_file(work() / name, bytes);
    }
    std::string read(const std::string& name) const { return test::read_file(work() / name); }
    size_t entries() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(work()), fs::directory_iterator()));
    }
};

std::string tracer() {
    for (const char* path : {"/usr/bin/strace", "/bin/strace"}) {
        if (fs::exists(path)) {
            return path;
        }
    }
    return {};
}

std::string cga_dump() {
    std::string dump(7 + 16384, '\0');
    for (size_t i = 7; i < dump.size(); ++i) {
        dump[i] = static_cast<char>(i * 37 + i / 80);
    }
    return dump;
}

std::string bytes_of(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

void make_huge_sparse_twins(const Session& s, const std::string& name, const std::string& twin) {
    s.write(name, "");
    ASSERT_EQ(::truncate((s.work() / name).c_str(), off_t{2} << 30), 0);
    fs::create_hard_link(s.work() / name, s.work() / twin);
}

// Killed between the backup step and the new sprite taking its name: the sprite still has its
// name, and the next save keeps it as the backup instead of deleting the only copy.
void sprite_save_killed_after_the_backup_step(Session& s) {
    if (tracer().empty()) {
        GTEST_SKIP() << "needs the system call tracer (Debian's strace package)";
    }
    s.write("PIC.PCX", bytes_of(hostile::position_picture()));
    s.write("SHIP.spe", OLD_SPRITE);
    s.write("SHIP.bak", OLDER_BACKUP);
    s.ready();
    const test::ProgramCopy program(SPRIVOX_EXE); // the tracer runs it as the row's user
    ASSERT_FALSE(program.path().empty()) << program.error();
    const auto killed = s.run(tracer(), {"-f", "-qq", "-o", "/dev/null", "-e",
                                         "inject=renameat2:signal=KILL:when=2", "--",
                                         program.path(), "--headless", "--keys", SAVE_SHIP});
    EXPECT_EQ(killed.status, 128 + SIGKILL) << killed.err;
    EXPECT_EQ(s.read("SHIP.spe"), OLD_SPRITE);
    EXPECT_EQ(s.read("SHIP.bak"), OLD_SPRITE);
    const auto again = s.run(SPRIVOX_EXE, {"--headless", "--keys", SAVE_SHIP});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(s.read("SHIP.bak"), OLD_SPRITE);
    EXPECT_EQ(s.read("SHIP.spe").size(), 2048u);
    EXPECT_NE(s.read("SHIP.spe"), OLD_SPRITE);
    EXPECT_EQ(s.entries(), 3u) << "nothing left beside the files";
}

// A screen dump (2,000 bytes and more) past a limit of 1,024 bytes: the earlier file stays
// whole.
void dump_past_the_file_size_limit(Session& s) {
    s.write("old.txt", std::string(5000, 't'));
    s.ready();
    const auto run = s.run(SPRIVOX_EXE, {"--headless", "--keys", "text old.txt F10"}, 1024);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot write old.txt: File too large"), std::string::npos) << run.err;
    EXPECT_EQ(s.read("old.txt"), std::string(5000, 't'));
    EXPECT_EQ(s.entries(), 1u);
}

// A dump into a named pipe nobody reads is refused at once, never waited on.
void dump_into_a_named_pipe(Session& s) {
    ASSERT_EQ(::mkfifo((s.work() / "pipe").c_str(), 0644), 0);
    s.ready();
    const auto run = s.run(SPRIVOX_EXE, {"--headless", "--keys", "text pipe F10"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot write pipe: a named pipe, not a file"), std::string::npos)
        << run.err;
}

// A 2 GiB output with two names is rewritten in place, its old content kept aside in pieces:
// nothing of it is read into memory.
void rewrite_over_a_huge_sparse_picture(Session& s) {
    s.write("IN.CGA", cga_dump());
    make_huge_sparse_twins(s, "OUT.pcx", "TWIN.pcx");
    s.ready();
    const auto run =
        s.run(IMGCONV_EXE, {"--headless", "--keys", "i \"IN.CGA\" Enter o \"OUT.PCX\" Enter f q"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string picture = s.read("OUT.pcx");
    ASSERT_GT(picture.size(), 128u);
    EXPECT_LT(picture.size(), 100000u);
    EXPECT_EQ(picture[0], '\x0A') << "a PCX file";
    EXPECT_EQ(s.read("TWIN.pcx"), picture);
    EXPECT_LT(run.peak_memory_kb, 300 * 1024);
}

void rewrite_over_a_huge_sparse_font(Session& s) {
    s.write("FIRST.PIF", bytes_of(samples::filled_pif_font(0x11)));
    s.write("SECOND.PIF", bytes_of(samples::filled_pif_font(0x22)));
    s.write("THIRD.PIF", bytes_of(samples::filled_pif_font(0x33)));
    make_huge_sparse_twins(s, "OUT.PIF", "TWIN.PIF");
    s.ready();
    const auto run = s.run(KERNWELD_EXE, {"FIRST", "SECOND", "THIRD", "OUT"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("OUT.PIF created as 256-character font."), std::string::npos) << run.out;
    EXPECT_LT(s.read("OUT.PIF").size(), 100000u);
    EXPECT_LT(run.peak_memory_kb, 300 * 1024);
}

// A private sprite stays private, and another user's stays theirs (where root saves it).
void sprite_keeps_its_permissions_and_owner(Session& s) {
    s.write("PIC.PCX", bytes_of(hostile::position_picture()));
    s.write("SHIP.spe", OLD_SPRITE);
    s.ready();
    const uid_t owner = s.ordinary() ? test::UNPRIVILEGED_ID : OTHER_ID;
    ASSERT_EQ(::chown((s.work() / "SHIP.spe").c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod((s.work() / "SHIP.spe").c_str(), 0600), 0);
    const auto run = s.run(SPRIVOX_EXE, {"--headless", "--keys", SAVE_SHIP});
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat st {};
    ASSERT_EQ(::stat((s.work() / "SHIP.spe").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(s.read("SHIP.bak"), OLD_SPRITE);
}

// Names up to the longest a folder takes are written, though the temporary name beside them
// would not fit whole.
void dump_names_as_long_as_a_folder_takes(Session& s) {
    s.ready();
    const std::string long_name(245, 'l');
    const std::string longest(255, 'n');
    const auto run = s.run(
        SPRIVOX_EXE, {"--headless", "--keys", "text " + long_name + " text " + longest + " F10"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(s.read(long_name).find("F10"), std::string::npos);
    EXPECT_EQ(s.read(longest), s.read(long_name));
    EXPECT_EQ(s.entries(), 2u);
}

// A font whose glyphs were zeroed, its checksum made to match again, is refused at the start,
// by name, instead of leaving every screen blank.
void font_with_its_glyphs_zeroed(Session& s) {
    const fs::path fonts = s.work() / "fonts";
    fs::create_directory(fonts);
    for (const char* file : {"Px_IBM_CGA.ttf", "Px_IBM_EGA8.ttf", "Px_IBM_VGA8.ttf"}) {
        fs::copy_file(fs::path(TEST_FONT_DIR) / file, fonts / file);
    }
    std::string damaged = test::read_file(fonts / "Px_IBM_EGA8.ttf");
    test::zero_table(damaged, "glyf");
    test::recompute_checksum(damaged, "glyf");
    test::write_file(fonts / "Px_IBM_EGA8.ttf", damaged);
    s.ready();
    const auto run = s.run(SPRIVOX_EXE, {"--headless", "--font-dir", fonts.string(), "--keys",
                                         "F3 shot shot.png F10"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("font Px_IBM_EGA8.ttf in " + fonts.string() + " is damaged"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("fonts-pc"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(s.work() / "shot.png"));
}

struct Reproduction {
    const char* label;
    void (*reproduce)(Session&);
};

const Reproduction REPRODUCTIONS[] = {
    {"SpriteSaveKilledAfterTheBackupStep", sprite_save_killed_after_the_backup_step},
    {"DumpPastTheFileSizeLimit", dump_past_the_file_size_limit},
    {"DumpIntoANamedPipe", dump_into_a_named_pipe},
    {"RewriteOverAHugeSparsePicture", rewrite_over_a_huge_sparse_picture},
    {"RewriteOverAHugeSparseFont", rewrite_over_a_huge_sparse_font},
    {"SpriteKeepsItsPermissionsAndOwner", sprite_keeps_its_permissions_and_owner},
    {"DumpNamesAsLongAsAFolderTakes", dump_names_as_long_as_a_folder_takes},
    {"FontWithItsGlyphsZeroed", font_with_its_glyphs_zeroed},
};

void PrintTo(const Reproduction& reproduction, std::ostream* out) {
    *out << reproduction.label;
}

void PrintTo(User user, std::ostream* out) {
    *out << (user == User::root ? "root" : "an ordinary user");
}

class ReportedFault : public ::testing::TestWithParam<std::tuple<Reproduction, User>> {};

TEST_P(ReportedFault, NowGivesItsExpectedResult) {
    const auto& [reproduction, user] = GetParam();
    if (user == User::root && !test::running_as_root()) {
        GTEST_SKIP() << "needs root";
    }
    Session session;
    session.user = user;
    reproduction.reproduce(session);
}

INSTANTIATE_TEST_SUITE_P(Reproductions, ReportedFault,
                         ::testing::Combine(::testing::ValuesIn(REPRODUCTIONS),
                                            ::testing::Values(User::root, User::ordinary)),
                         [](const ::testing::TestParamInfo<std::tuple<Reproduction, User>>& row) {
                             return std::string(std::get<0>(row.param).label) +
                                    (std::get<1>(row.param) == User::root ? "AsRoot"
                                                                          : "AsOrdinaryUser");
                         });

} // namespace
