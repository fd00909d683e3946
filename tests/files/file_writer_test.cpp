// The writer's promise, in every combination these tests can make: a file the user may not
// write is never replaced or changed; whenever the write fails the earlier file stays byte for
// byte as it was; no temporary file is left; a replaced file keeps its permissions and owner;
// where the folder may not be written but the file may, the write still succeeds in place.
// Each case runs in a child process, as root or as an ordinary user.
#include "files/file_writer.h"

#include <cerrno>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/child_process.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t ORDINARY_ID = test::UNPRIVILEGED_ID; // whom an ordinary run drops to as root
constexpr uid_t OTHER_ID = 65533;                    // the owner of "another user's" files
const std::string OLD = std::string(3000, 'o');
const std::string NEW = std::string(5000, 'n');
constexpr size_t SMALL_DISK_BYTES = 4096; // takes OLD, not NEW as well

enum class User { root, ordinary };
enum class Folder { writable, not_writable };
enum class Existing {
    none,
    own,            // the user's own file, mode 640
    read_only,      // the user's own file, mode 444: DOS's read-only attribute
    others,         // another user's file, mode 644
    others_shared,  // another user's file, mode 666: writable, but its owner must stay
    link_to_full,   // a link to the device that is always full
    link_to_null,   // a link to the device that takes everything
    link_to_own,    // a link to the user's own file beside it
    folder,         // a folder of that name
    pipe,           // a named pipe of that name
    stale_new_file, // the user's own file, and a file left by an earlier failed write
    hard_link,      // the user's own file, with a second name in the folder
};
enum class Fault { none, size_limit, full_disk };
enum class Outcome { written, refused, failed };

struct PromiseRow {
    const char* label;
    User user;
    Folder folder;
    Existing existing;
    Fault fault;
    Outcome expected;
};

void PrintTo(const PromiseRow& row, std::ostream* os) {
    *os << row.label;
}

bool is_root() {
    return ::geteuid() == 0;
}

// The id the run's user has: when the tests do not run as root, the ordinary user is this one.
uid_t user_id(User user) {
    return user == User::root || !is_root() ? ::geteuid() : ORDINARY_ID;
}

struct Entry {
    std::string name;
    std::string content; // or where a link points
    unsigned mode = 0;
    uid_t owner = 0;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << e.name << " (" << e.content.size() << " bytes, mode " << std::oct << e.mode
              << std::dec << ", owner " << e.owner << ")";
}

std::vector<Entry> contents(const fs::path& folder) {
    std::vector<Entry> entries;
    for (const auto& item : fs::directory_iterator(folder)) {
        struct stat st {};
        ::lstat(item.path().c_str(), &st);
        Entry e{item.path().filename().string(), {}, st.st_mode & 07777u, st.st_uid};
        if (S_ISLNK(st.st_mode)) {
            e.content = "-> " + fs::read_symlink(item.path()).string();
        } else if (S_ISREG(st.st_mode)) {
            e.content = test::read_file(item.path());
        }
        entries.push_back(e);
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

// A folder "work" for one case, given to the case's user, on a disk of one page when the case
// needs a full disk.
class WriterPromise : public testing::TestWithParam<PromiseRow> {
protected:
    void SetUp() override {
        const PromiseRow& row = GetParam();
        const bool needs_root = row.user == User::root || row.fault == Fault::full_disk ||
                                row.existing == Existing::others ||
                                row.existing == Existing::others_shared;
        if (needs_root && !is_root()) {
            GTEST_SKIP() << "needs root: to run as root, mount a small disk or own another "
                            "user's file";
        }
        fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
        fs::create_directory(work());
        if (row.fault == Fault::full_disk) {
            mount_small_disk();
        }
        make_existing(row.existing);
        give(work(), 0755);
        if (row.folder == Folder::not_writable) {
            fs::permissions(work(), fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        }
    }
    void TearDown() override {
        if (mounted_) {
            ::umount2(work().c_str(), MNT_DETACH);
        }
    }

    fs::path work() const { return dir_ / "work"; }
    uid_t user() const { return user_id(GetParam().user); }

    void mount_small_disk() {
        const std::string options = "size=" + std::to_string(SMALL_DISK_BYTES) + ",mode=0755";
        if (::mount("tmpfs", work().c_str(), "tmpfs", 0, options.c_str()) != 0) {
            GTEST_SKIP() << "no small disk can be mounted here: " << std::strerror(errno);
        }
        mounted_ = true;
    }

    void give(const fs::path& path, mode_t mode, std::optional<uid_t> owner = {}) const {
        const uid_t id = owner.value_or(user());
        ASSERT_EQ(::lchown(path.c_str(), id, id), 0) << path;
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }

    void old_file(const fs::path& path, mode_t mode, std::optional<uid_t> owner = {}) const {
        test::write_file(path, OLD);
        give(path, mode, owner);
    }

    void make_existing(Existing existing) const {
        const fs::path out = work() / "out.pcx";
        switch (existing) {
        case Existing::none:
            break;
        case Existing::own:
            return old_file(out, 0640);
        case Existing::read_only:
            return old_file(out, 0444);
        case Existing::others:
            return old_file(out, 0644, OTHER_ID);
        case Existing::others_shared:
            return old_file(out, 0666, OTHER_ID);
        case Existing::link_to_full:
            fs::create_symlink("/dev/full", out);
            break;
        case Existing::link_to_null:
            fs::create_symlink("/dev/null", out);
            break;
        case Existing::link_to_own:
            old_file(work() / "real.pcx", 0640);
            fs::create_symlink("real.pcx", out);
            break;
        case Existing::folder:
            fs::create_directory(out);
            break;
        case Existing::pipe:
            ASSERT_EQ(::mkfifo(out.c_str(), 0644), 0);
            break;
        case Existing::hard_link:
            old_file(out, 0640);
            fs::create_hard_link(out, work() / "twin.pcx");
            break;
        case Existing::stale_new_file:
            old_file(out, 0640);
            test::write_file(work() / "out.pcx.new", std::string("stale"));
            break;
        }
    }

    // What the folder must hold after a successful write.
    std::vector<Entry> written(std::vector<Entry> entries) const {
        const Existing existing = GetParam().existing;
        if (existing == Existing::link_to_null) {
            return entries;
        }
        const std::string name = existing == Existing::link_to_own ? "real.pcx" : "out.pcx";
        bool found = false;
        for (Entry& e : entries) {
            // A file with two names is one file: both show the new content.
            if (e.name == name || (existing == Existing::hard_link && e.name == "twin.pcx")) {
                e.content = NEW;
                found = true;
            }
        }
        if (found) {
            return entries;
        }
        const mode_t mask = ::umask(0);
        ::umask(mask);
        entries.push_back({"OUT.PCX", NEW, 0666u & ~mask, user()}); // named as typed
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.name < b.name; });
        return entries;
    }

    // Runs the writer in a child as the case's user; the outcome it had.
    Outcome run_writer() const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(20); // a writer that waits for ever ends the child
            if (GetParam().user == User::ordinary && is_root() &&
                (::setgroups(0, nullptr) != 0 || ::setgid(ORDINARY_ID) != 0 ||
                 ::setuid(ORDINARY_ID) != 0)) {
                ::_exit(100);
            }
            files::ignore_file_size_signal();
            if (GetParam().fault == Fault::size_limit) {
                const rlimit limit{OLD.size() + 1000, OLD.size() + 1000};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (::chdir(work().c_str()) != 0) {
                ::_exit(101);
            }
            const std::span bytes(reinterpret_cast<const uint8_t*>(NEW.data()), NEW.size());
            const std::span<const uint8_t> pieces[] = {bytes.first(100), bytes.subspan(100)};
            const auto result = files::write_whole_file("OUT.PCX", pieces);
            ::_exit(result ? 0 : result.error().step == files::WriteFailure::Step::create ? 1 : 2);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 2) {
            ADD_FAILURE() << "the writer's child ended with status " << status;
            return Outcome::failed;
        }
        return static_cast<Outcome>(WEXITSTATUS(status));
    }

    test::TempDir dir_;
    bool mounted_ = false;
};

TEST_P(WriterPromise, WritesOnlyWhatMayBeWrittenAndLosesNothing) {
    const std::vector<Entry> before = contents(work());
    const Outcome outcome = run_writer();
    EXPECT_EQ(outcome, GetParam().expected);
    const std::vector<Entry> after = contents(work());
    EXPECT_EQ(after, outcome == Outcome::written ? written(before) : before);
}

constexpr auto ROOT = User::root;
constexpr auto ORDINARY = User::ordinary;
constexpr auto WRITABLE = Folder::writable;
constexpr auto CLOSED = Folder::not_writable;

INSTANTIATE_TEST_SUITE_P(
    Cases, WriterPromise,
    testing::Values(
        PromiseRow{"RootNewFile", ROOT, WRITABLE, Existing::none, Fault::none, Outcome::written},
        PromiseRow{"RootOwnFile", ROOT, WRITABLE, Existing::own, Fault::none, Outcome::written},
        PromiseRow{"RootReadOnlyAttribute", ROOT, WRITABLE, Existing::read_only, Fault::none,
                   Outcome::refused},
        PromiseRow{"RootOthersFileKeepsItsOwner", ROOT, WRITABLE, Existing::others, Fault::none,
                   Outcome::written},
        PromiseRow{"RootClosedFolder", ROOT, CLOSED, Existing::own, Fault::none, Outcome::written},
        PromiseRow{"RootFileSizeLimit", ROOT, WRITABLE, Existing::own, Fault::size_limit,
                   Outcome::failed},
        PromiseRow{"RootFullDisk", ROOT, WRITABLE, Existing::own, Fault::full_disk,
                   Outcome::failed},
        PromiseRow{"RootFullDiskNewFile", ROOT, WRITABLE, Existing::none, Fault::full_disk,
                   Outcome::failed},
        PromiseRow{"RootLinkToFullDevice", ROOT, WRITABLE, Existing::link_to_full, Fault::none,
                   Outcome::failed},
        PromiseRow{"RootLinkToNullDevice", ROOT, WRITABLE, Existing::link_to_null, Fault::none,
                   Outcome::written},
        PromiseRow{"RootLinkToOwnFile", ROOT, WRITABLE, Existing::link_to_own, Fault::none,
                   Outcome::written},
        PromiseRow{"RootFolderOfTheName", ROOT, WRITABLE, Existing::folder, Fault::none,
                   Outcome::refused},
        PromiseRow{"RootPipeOfTheName", ROOT, WRITABLE, Existing::pipe, Fault::none,
                   Outcome::refused},
        PromiseRow{"RootStaleNewFile", ROOT, WRITABLE, Existing::stale_new_file, Fault::none,
                   Outcome::written},
        PromiseRow{"RootHardLinkedFile", ROOT, WRITABLE, Existing::hard_link, Fault::none,
                   Outcome::written},
        PromiseRow{"RootHardLinkedFileSizeLimit", ROOT, WRITABLE, Existing::hard_link,
                   Fault::size_limit, Outcome::failed},
        PromiseRow{"UserHardLinkedFile", ORDINARY, WRITABLE, Existing::hard_link, Fault::none,
                   Outcome::written},
        PromiseRow{"UserHardLinkedFileClosedFolder", ORDINARY, CLOSED, Existing::hard_link,
                   Fault::none, Outcome::written},
        PromiseRow{"UserNewFile", ORDINARY, WRITABLE, Existing::none, Fault::none,
                   Outcome::written},
        PromiseRow{"UserOwnFile", ORDINARY, WRITABLE, Existing::own, Fault::none, Outcome::written},
        PromiseRow{"UserReadOnlyAttribute", ORDINARY, WRITABLE, Existing::read_only, Fault::none,
                   Outcome::refused},
        PromiseRow{"UserOthersFile", ORDINARY, WRITABLE, Existing::others, Fault::none,
                   Outcome::refused},
        PromiseRow{"UserOthersSharedFileKeepsItsOwner", ORDINARY, WRITABLE, Existing::others_shared,
                   Fault::none, Outcome::written},
        PromiseRow{"UserClosedFolderOwnFile", ORDINARY, CLOSED, Existing::own, Fault::none,
                   Outcome::written},
        PromiseRow{"UserClosedFolderFileSizeLimit", ORDINARY, CLOSED, Existing::own,
                   Fault::size_limit, Outcome::failed},
        PromiseRow{"UserClosedFolderFullDisk", ORDINARY, CLOSED, Existing::own, Fault::full_disk,
                   Outcome::failed},
        PromiseRow{"UserClosedFolderNewFile", ORDINARY, CLOSED, Existing::none, Fault::none,
                   Outcome::refused},
        PromiseRow{"UserFileSizeLimit", ORDINARY, WRITABLE, Existing::own, Fault::size_limit,
                   Outcome::failed},
        PromiseRow{"UserFullDisk", ORDINARY, WRITABLE, Existing::own, Fault::full_disk,
                   Outcome::failed},
        PromiseRow{"UserLinkToFullDevice", ORDINARY, WRITABLE, Existing::link_to_full, Fault::none,
                   Outcome::failed},
        PromiseRow{"UserPipeOfTheName", ORDINARY, WRITABLE, Existing::pipe, Fault::none,
                   Outcome::refused}),
    [](const testing::TestParamInfo<PromiseRow>& row) { return std::string(row.param.label); });

} // namespace
