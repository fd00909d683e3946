// Every save of the three programs killed at each of its file system calls in turn, with the
// system call tracer's fault injection: after every kill each name holds its old file or its
// new one, whole (the sprite's backup the older sprite or the old one), or, for a file rewritten
// in place, the old content is whole in the copy kept in the temporary folder; the next run of
// the same save then ends with the new files and nothing left over. The run without a kill
// shows each new file flushed before its rename and the folder flushed after.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hostile/hostile_support.h"
#include "samples/pif_samples.h"
#include "support/test_helpers.h"

namespace {

namespace fs = std::filesystem;

using Content = std::optional<std::string>; // a file's bytes, or no file of that name

// The calls that reach files: one of them, at its Nth time, is where a run is killed.
const std::set<std::string> FILE_CALLS = {
    "openat",     "read",       "pread64",    "write",     "pwrite64", "lseek",   "close",
    "fsync",      "fcntl",      "ftruncate",  "flock",     "fchmod",   "fchown",  "newfstatat",
    "fstat",      "rename",     "renameat2",  "link",      "linkat",   "unlink",  "unlinkat",
    "getdents64", "readlinkat", "faccessat2", "faccessat", "access",   "readlink"};

test::ChildOptions in_folder(const fs::path& folder) {
    test::ChildOptions options;
    options.cwd = folder;
    return options;
}

std::string find_tracer() {
    for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"}) {
        const fs::path tracer = fs::path(folder) / "strace";
        if (!fs::exists(tracer)) {
            continue;
        }
        // The real tracer names itself so; anything else of that name is passed over.
        const test::ChildRun version = test::run_child(tracer, {"-V"}, in_folder("/"));
        if (version.status == 0 && version.out.rfind("strace -- version", 0) == 0) {
            return tracer;
        }
    }
    return {};
}

Content content_of(const fs::path& path) {
    if (!fs::exists(fs::symlink_status(path))) {
        return std::nullopt;
    }
    return test::read_file(path);
}

std::string shown(const Content& content) {
    return content ? std::to_string(content->size()) + " bytes #" +
                         std::to_string(std::hash<std::string>{}(*content) % 100000)
                   : "no file";
}

std::string bytes_of(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A CGA screen dump: a 7-byte header and the 16,384-byte screen, in stripes.
std::string cga_dump() {
    std::string dump(7 + 16384, '\0');
    for (size_t i = 7; i < dump.size(); ++i) {
        dump[i] = static_cast<char>(i * 37 + i / 80);
    }
    return dump;
}

struct KillCase {
    const char* label;
    const char* exe;
    std::vector<std::string> args;
    std::string marker;                      // the first call that names it begins the save
    std::map<std::string, std::string> made; // the folder before the save
    std::vector<std::string> checked;        // the names the save may change
    const char* link_to = nullptr;           // a second name linked to the first checked one
    friend std::ostream& operator<<(std::ostream& out, const KillCase& c) { return out << c.label; }
};

// One injection: the Nth call of one system call.
struct KillPoint {
    std::string call;
    int nth;
};

// The calls of a traced run's log ("PID call(...) = ..."), in order.
std::vector<std::string> calls_of(const std::string& log) {
    std::vector<std::string> calls;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const auto name = line.find_first_not_of(' ', line.find(' ')); // after the process
        const auto paren = line.find('(');
        if (name != std::string::npos && paren != std::string::npos && paren > name) {
            calls.push_back(line.substr(name, paren - name));
        }
    }
    return calls;
}

class KillAtEveryCall : public ::testing::TestWithParam<KillCase> {
protected:
    void SetUp() override {
        tracer_ = find_tracer();
        if (tracer_.empty()) {
            GTEST_SKIP() << "needs the system call tracer (Debian's strace package)";
        }
        // The leak check stops the world with the tracer's own means, which a traced program
        // cannot use.
        saved_ = {saved("ASAN_OPTIONS"), saved("TMPDIR")};
        const std::string options = saved_[0].value_or("") + ":detect_leaks=0";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
        ::setenv("TMPDIR", kept_.path().c_str(), 1);
    }
    // The tests after this one in the same run find the environment as it was.
    void TearDown() override {
        restore("ASAN_OPTIONS", saved_[0]);
        restore("TMPDIR", saved_[1]);
    }
    static std::optional<std::string> saved(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    fs::path work() const { return dir_ / "work"; }

    void make_folder() const {
        fs::remove_all(work());
        fs::create_directory(work());
        for (const auto& [name, bytes] : GetParam().made) {
            test::write_file(work() / name, bytes);
        }
        if (GetParam().link_to != nullptr) {
            fs::create_hard_link(work() / GetParam().checked.front(), work() / GetParam().link_to);
        }
    }

    std::map<std::string, Content> names() const {
        std::map<std::string, Content> now;
        for (const auto& name : GetParam().checked) {
            now[name] = content_of(work() / name);
        }
        return now;
    }

    test::ChildRun traced(const std::vector<std::string>& tracing) const {
        std::vector<std::string> args = tracing;
        args.push_back("--");
        args.push_back(GetParam().exe);
        args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
        return test::run_child(tracer_, args, in_folder(work()));
    }

    test::ChildRun plain() const {
        return test::run_child(GetParam().exe, GetParam().args, in_folder(work()));
    }

    // The kill points of the save: every file call from the first that names the marker on.
    std::vector<KillPoint> kill_points(const std::string& log) const {
        const auto marker_at = log.find(GetParam().marker);
        EXPECT_NE(marker_at, std::string::npos) << "the save never names " << GetParam().marker;
        const auto line_start = log.rfind('\n', marker_at);
        const std::vector<std::string> before =
            calls_of(log.substr(0, line_start == std::string::npos ? 0 : line_start));
        const std::vector<std::string> all = calls_of(log);
        std::vector<KillPoint> points;
        for (const std::string& call : FILE_CALLS) {
            const auto first = std::count(before.begin(), before.end(), call);
            const auto last = std::count(all.begin(), all.end(), call);
            for (auto nth = first + 1; nth <= last; ++nth) {
                points.push_back({call, static_cast<int>(nth)});
            }
        }
        return points;
    }

    // The old content of the name rewritten in place, whole in a kept copy.
    bool old_content_kept(const std::string& old) const {
        for (const auto& entry : fs::recursive_directory_iterator(kept_.path())) {
            if (!entry.is_regular_file()) {
                continue; // the user's folder of copies
            }
            const std::string copy = test::read_file(entry.path());
            if (copy.find("complete: 1\n") != std::string::npos && copy.size() >= old.size() &&
                copy.compare(copy.size() - old.size(), old.size(), old) == 0) {
                return true;
            }
        }
        return false;
    }

    // Each rename of the run takes a file flushed before it (the tracer shows each descriptor's
    // file), and is followed by a flush of the folder before the next rename.
    void expect_flushed_around_renames(const std::string& log) const {
        std::vector<std::string> lines;
        std::istringstream stream(log);
        for (std::string line; std::getline(stream, line);) {
            lines.push_back(line);
        }
        const std::string folder_flush = "<" + fs::canonical(work()).string() + ">) = 0";
        int renames = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto calls = calls_of(lines[i]);
            if (calls.empty() || !calls[0].starts_with("rename") || !lines[i].ends_with(" = 0")) {
                continue;
            }
            ++renames;
            const auto open_quote = lines[i].find('"');
            const auto close_quote = lines[i].find('"', open_quote + 1);
            const std::string from =
                fs::path(lines[i].substr(open_quote + 1, close_quote - open_quote - 1)).filename();
            const bool flushed_before = std::any_of(
                lines.begin(), lines.begin() + static_cast<long>(i), [&](const std::string& l) {
                    return l.find(" fsync(") != std::string::npos &&
                           l.find("/" + from + ">") != std::string::npos;
                });
            EXPECT_TRUE(flushed_before) << from << " is renamed unflushed: " << lines[i];
            bool folder_flushed = false;
            for (size_t k = i + 1; k < lines.size() && !folder_flushed; ++k) {
                const auto later = calls_of(lines[k]);
                if (!later.empty() && later[0].starts_with("rename")) {
                    break;
                }
                folder_flushed = lines[k].find(" fsync(") != std::string::npos &&
                                 lines[k].ends_with(folder_flush);
            }
            EXPECT_TRUE(folder_flushed) << "no flush of the folder after " << lines[i];
        }
        if (GetParam().link_to == nullptr) {
            EXPECT_GE(renames, 1) << "a new file takes the name by a rename";
        }
    }

    std::vector<std::string> left_over() const {
        std::vector<std::string> extra;
        for (const auto& entry : fs::directory_iterator(work())) {
            const std::string name = entry.path().filename();
            if (!GetParam().made.contains(name) &&
                std::find(GetParam().checked.begin(), GetParam().checked.end(), name) ==
                    GetParam().checked.end() &&
                (GetParam().link_to == nullptr || name != GetParam().link_to)) {
                extra.push_back(name);
            }
        }
        for (const auto& entry : fs::recursive_directory_iterator(kept_.path())) {
            if (!entry.is_directory()) {
                extra.push_back("kept copy " + entry.path().filename().string());
            }
        }
        return extra;
    }

    std::string tracer_;
    test::TempDir dir_;
    test::TempDir kept_;
    std::array<std::optional<std::string>, 2> saved_;
};

// The names after the run without a kill, and its trace: each rename of a new file comes after
// that file's flush and before the folder's.
TEST_P(KillAtEveryCall, LeavesEveryNameOldOrNewAndTheNextRunFinishes) {
    const KillCase& c = GetParam();
    make_folder();
    const auto old = names();
    const std::string log_path = (dir_ / "trace").string();
    const auto run = traced({"-f", "-qq", "-y", "-o", log_path});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const auto fresh = names();
    const std::string log = test::read_file(log_path);
    expect_flushed_around_renames(log);

    for (const KillPoint& point : kill_points(log)) {
        make_folder();
        const auto killed =
            traced({"-f", "-qq", "-o", "/dev/null", "-e",
                    "inject=" + point.call + ":signal=KILL:when=" + std::to_string(point.nth)});
        const std::string where = point.call + " #" + std::to_string(point.nth);
        ASSERT_NE(killed.status, 0) << "not killed at " << where;
        const auto now = names();
        for (const auto& name : c.checked) {
            // The sprite's backup may hold the old sprite, the only other content allowed.
            const bool is_backup = name.ends_with(".bak");
            const Content& earlier = old.at(name);
            const Content& later = is_backup ? old.at(c.checked.front()) : fresh.at(name);
            const bool whole = now.at(name) == earlier || now.at(name) == later;
            const bool kept =
                c.link_to != nullptr && old.at(name) && old_content_kept(*old.at(name));
            EXPECT_TRUE(whole || kept)
                << name << " killed at " << where << ": " << shown(now.at(name)) << ", was "
                << shown(earlier) << ", would be " << shown(later);
        }
        const auto again = plain();
        EXPECT_EQ(again.status, 0) << "after the kill at " << where << ": " << again.err;
        for (const auto& name : c.checked) {
            if (!name.ends_with(".bak")) {
                EXPECT_EQ(content_of(work() / name), fresh.at(name))
                    << name << " after a kill at " << where << " and a new run";
            }
        }
        EXPECT_EQ(left_over(), std::vector<std::string>{}) << "after a kill at " << where;
        for (const auto& entry : fs::directory_iterator(kept_.path())) {
            fs::remove_all(entry.path());
        }
    }
}

const char* const SAVE_SPRITE = "F4 F1 \"PIC\" Enter Enter Enter Space F2 \"SHIP\" Enter Space F10";
const char* const WRITE_PICTURE = "i \"IN.CGA\" Enter o \"OUT.PCX\" Enter f q";

KillCase sprite_case(const char* label, bool with_backup) {
    KillCase c{
        label,
        SPRIVOX_EXE,
        {"--headless", "--keys", SAVE_SPRITE},
        "SHIP.bak",
        {{"PIC.PCX", bytes_of(hostile::position_picture())}, {"SHIP.spe", std::string(2048, 'o')}},
        {"SHIP.spe", "SHIP.bak"}};
    if (with_backup) {
        c.made["SHIP.bak"] = std::string(100, 'b');
    }
    return c;
}

KillCase picture_case(const char* label, size_t old_size, const char* link_to) {
    return {label,
            IMGCONV_EXE,
            {"--headless", "--keys", WRITE_PICTURE},
            "OUT.pcx",
            {{"IN.CGA", cga_dump()}, {"OUT.pcx", std::string(old_size, 'p')}},
            {"OUT.pcx"},
            link_to};
}

KillCase font_case(const char* label, size_t old_size, const char* link_to) {
    return {label,
            KERNWELD_EXE,
            {"FIRST", "SECOND", "THIRD", "OUT"},
            "OUT.PIF",
            {{"FIRST.PIF", bytes_of(samples::filled_pif_font(0x11))},
             {"SECOND.PIF", bytes_of(samples::filled_pif_font(0x22))},
             {"THIRD.PIF", bytes_of(samples::filled_pif_font(0x33))},
             {"OUT.PIF", std::string(old_size, 'f')}},
            {"OUT.PIF"},
            link_to};
}

INSTANTIATE_TEST_SUITE_P(
    Saves, KillAtEveryCall,
    ::testing::Values(sprite_case("SpriteWithBackup", true),
                      sprite_case("SpriteWithoutBackup", false),
                      KillCase{"TextDump",
                               SPRIVOX_EXE,
                               {"--headless", "--keys", "text OUT.TXT F10"},
                               "OUT.TXT",
                               {{"OUT.TXT", std::string(5000, 't')}},
                               {"OUT.TXT"}},
                      picture_case("ConverterPicture", 3000, nullptr),
                      // A file with a second name is rewritten in place.
                      picture_case("ConverterPictureInPlace", 60000, "LINK.pcx"),
                      font_case("JoinedFont", 3000, nullptr),
                      font_case("JoinedFontInPlace", 30000, "LINK.PIF")),
    [](const ::testing::TestParamInfo<KillCase>& row) { return std::string(row.param.label); });

} // namespace
