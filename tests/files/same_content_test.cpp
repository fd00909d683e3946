// A file that holds the bytes already is renewed and not rewritten; every other file is left
// exactly as it was, for the writer to deal with as usual.
#include "files/same_content.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

const std::string BYTES = std::string(70000, 'x') + "end"; // more than one piece compared

// The inode tells a file renewed in place from a new file put under the same name.
struct Stamp {
    ino_t inode;
    time_t changed; // modification time, in seconds
};

// lstat does not follow a link, so the stamp of a link is the link's own. A failure is noted with
// EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
Stamp stamp_of(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0);
    return {st.st_ino, st.st_mtime};
}

// Sets the file's modification time far into the past, so a renewal shows.
void make_old(const fs::path& path) {
    // The stamp counts whole seconds, so without an old time a file made and renewed within one
    // second would show no change.
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

bool renew(const fs::path& path, const std::string& first, const std::string& second) {
    // The pieces only point into the two strings, which live until the call returns; an empty
    // string gives a piece of length zero.
    const std::span<const uint8_t> pieces[] = {
        {reinterpret_cast<const uint8_t*>(first.data()), first.size()},
        {reinterpret_cast<const uint8_t*>(second.data()), second.size()}};
    return files::renew_if_same(path.string(), pieces);
}

TEST(SameContent, IsRenewedInPlaceWhateverTheSplitIntoPieces) {
    test::TempDir dir;
    test::write_file(dir / "OUT.H", BYTES);
    make_old(dir / "OUT.H");
    const Stamp before = stamp_of(dir / "OUT.H");
    // BYTES is 70003 long, so the pieces are 0 and 70003, 1 and 70002, 65536 and 4467, then 70003
    // and 0 bytes: an empty piece is tried on either side.
    for (const std::size_t split :
         {std::size_t{0}, std::size_t{1}, std::size_t{65536}, BYTES.size()}) {
        EXPECT_TRUE(renew(dir / "OUT.H", BYTES.substr(0, split), BYTES.substr(split))) << split;
    }
    const Stamp after = stamp_of(dir / "OUT.H");
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_GT(after.changed, before.changed);
    EXPECT_EQ(test::read_file(dir / "OUT.H"), BYTES);
}

enum class Setup { missing, other_last_byte, shorter, longer, link_to_same, read_only, folder };

struct LeftRow {
    const char* label;
    Setup setup;
};

class LeftAlone : public ::testing::TestWithParam<LeftRow> {};

TEST_P(LeftAlone, WhenItIsNotThePlainWritableFileOfTheseBytes) {
    test::TempDir dir;
    const fs::path out = dir / "OUT.H";
    std::string held = BYTES;
    switch (GetParam().setup) {
    case Setup::missing:
        break;
    case Setup::other_last_byte:
        // The length stays the same, so only a comparison that reaches the last byte can tell the
        // difference.
        held.back() = 'E';
        break;
    case Setup::shorter:
        held.pop_back();
        break;
    case Setup::longer:
        // The first 70003 bytes all match; only the one byte beyond them makes this another file.
        held += '\n';
        break;
    case Setup::link_to_same:
        // The link leads to exactly the right bytes, so it must be refused for being a link.
        test::write_file(dir / "SAME.H", BYTES);
        fs::create_symlink("SAME.H", out);
        break;
    case Setup::read_only:
        break;
    case Setup::folder:
        fs::create_directory(out);
        break;
    }
    // The other setups need a plain file at this name. Writing here would create the missing file,
    // or go through the link and change SAME.H.
    if (GetParam().setup != Setup::missing && GetParam().setup != Setup::link_to_same &&
        GetParam().setup != Setup::folder) {
        test::write_file(out, held);
        if (GetParam().setup == Setup::read_only) {
            fs::permissions(out, fs::perms::owner_read | fs::perms::group_read);
        }
        // This comes after the write, which would set the time anew. It works on the read-only
        // file too, since setting a chosen time takes ownership and not write permission.
        make_old(out);
    }
    const bool existed = fs::exists(fs::symlink_status(out));
    const Stamp before = existed ? stamp_of(out) : Stamp{};
    EXPECT_FALSE(renew(out, BYTES, ""));
    if (existed) {
        EXPECT_EQ(stamp_of(out).changed, before.changed) << "its time is as it was";
    } else {
        EXPECT_FALSE(fs::exists(out)) << "nothing is made";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LeftAlone,
                         ::testing::Values(LeftRow{"missing", Setup::missing},
                                           LeftRow{"other_last_byte", Setup::other_last_byte},
                                           LeftRow{"shorter", Setup::shorter},
                                           LeftRow{"longer", Setup::longer},
                                           LeftRow{"link_to_same", Setup::link_to_same},
                                           LeftRow{"read_only", Setup::read_only},
                                           LeftRow{"folder", Setup::folder}),
                         [](const auto& row) { return std::string(row.param.label); });

} // namespace
