// Why artport could not read or write a file, in words the user can act on: a device, a named
// pipe or a socket is called what it is (the file layer calls them missing, for the programs'
// DOS), and a file system mounted read-only is named as the reason.
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tests/artport/artport_support.h"

namespace {

namespace fs = std::filesystem;

using artport_test::artport_here;

// A Unix socket bound at `path`, closed (and the name left in place) when the object goes.
class BoundSocket {
public:
    explicit BoundSocket(const fs::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound_ = fd_ >= 0 &&
                 ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

struct Row {
    std::vector<std::string> args;
    int status;
    std::string message;
};

void expect_rows(const fs::path& folder, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        const auto run = artport_here(folder, row.args);
        EXPECT_EQ(run.status, row.status) << row.message;
        EXPECT_EQ(run.err, "artport: " + row.message + "\n");
    }
}

// An input that is not a plain file is named as what it is, in every command and for every
// file a command reads, and none of them waits for a pipe's writer; a missing file is still
// missing, and a palette file asked for that cannot be had is never passed over.
TEST(ArtportFileReasons, AnInputThatIsNoFileIsCalledWhatItIs) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "PIPE.PCX").c_str(), 0600), 0) << std::strerror(errno);
    ASSERT_EQ(::mkfifo((dir / "PIPE.png").c_str(), 0600), 0) << std::strerror(errno);
    const BoundSocket socket(dir / "SOCKET.PCX");
    ASSERT_TRUE(socket.bound()) << std::strerror(errno);
    artport_test::write_png(dir / "P.png", artport_test::sample_picture(19));
    ASSERT_EQ(artport_here(dir.path(), {"pcx", "P.png", "M19.pcx", "--mode", "19"}).status, 0);
    test::write_file(dir / "SHORT.p13", std::vector<uint8_t>(767, 0));
    const artport::IndexedPicture sprite{32, 32, std::vector<uint8_t>(32 * 32, 1),
                                         artport::mode_palette(*artport::find_mode(19))};
    artport_test::write_png(dir / "SPRITE.png", sprite);
    expect_rows(
        dir.path(),
        {
            {{"png", "/dev/null", "OUT.png"}, 1, "/dev/null: a device, not a file"},
            {{"png", "/dev/zero", "OUT.png"}, 1, "/dev/zero: a device, not a file"},
            {{"png", "PIPE.PCX", "OUT.png"}, 1, "PIPE.PCX: a named pipe, not a file"},
            {{"png", "pipe.pcx", "OUT.png"}, 1, "pipe.pcx: a named pipe, not a file"},
            {{"png", "SOCKET.PCX", "OUT.png"}, 1, "SOCKET.PCX: a socket, not a file"},
            {{"pcx", "PIPE.png", "OUT.pcx", "--mode", "13"},
             1,
             "PIPE.png: a named pipe, not a file"},
            {{"pcx", "/dev/zero", "OUT.pcx", "--mode", "13"}, 1, "/dev/zero: a device, not a file"},
            {{"sprite", "/dev/null", "OUT.spe"}, 1, "/dev/null: a device, not a file"},
            {{"sprite", "SPRITE.png", "OUT.spm", "--palette", "PIPE.PCX"},
             1,
             "PIPE.PCX: a named pipe, not a file"},
            {{"png", "M19.pcx", "OUT.png", "--palette", "/dev/zero"},
             1,
             "/dev/zero: a device, not a file"},
            {{"png", "M19.pcx", "OUT.png", "--palette", "GONE.p13"},
             1,
             "GONE.p13: No such file or directory"},
            {{"png", "M19.pcx", "OUT.png", "--palette", "SHORT.p13"},
             1,
             "SHORT.p13: not a palette file of 768 bytes (767 bytes)"},
            {{"info", "/dev/zero"}, 2, "/dev/zero: a device, not a file"},
            {{"info", "PIPE.PCX"}, 2, "PIPE.PCX: a named pipe, not a file"},
            {{"png", "GONE.PCX", "OUT.png"}, 1, "GONE.PCX: No such file or directory"},
        });
    for (const char* output : {"OUT.png", "OUT.pcx", "OUT.spe", "OUT.spm"}) {
        EXPECT_FALSE(fs::exists(dir / output)) << output;
    }
}

// An output that is a named pipe or a socket is refused (its reader would make the write wait)
// and called what it is.
TEST(ArtportFileReasons, AnOutputThatIsAPipeOrASocketIsCalledWhatItIs) {
    test::TempDir dir;
    artport_test::write_png(dir / "P.png", artport_test::sample_picture(13));
    ASSERT_EQ(::mkfifo((dir / "PIPE.pcx").c_str(), 0600), 0) << std::strerror(errno);
    const BoundSocket socket(dir / "SOCKET.pcx");
    ASSERT_TRUE(socket.bound()) << std::strerror(errno);
    expect_rows(dir.path(), {
                                {{"pcx", "P.png", "PIPE.pcx", "--mode", "13"},
                                 1,
                                 "cannot write PIPE.pcx: a named pipe, not a file"},
                                {{"pcx", "P.png", "SOCKET.pcx", "--mode", "13"},
                                 1,
                                 "cannot write SOCKET.pcx: a socket, not a file"},
                            });
}

// A folder with a file in it, mounted read-only for the test (root only).
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const fs::path& folder) : folder_(folder) {
        fs::create_directory(folder);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m,mode=0755") != 0) {
            why_not_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
        test::write_file(folder / "OLD.pcx", std::string("the old picture"));
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            why_not_ = std::strerror(errno);
        }
    }
    ~ReadOnlyMount() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
    // Empty when the folder is mounted read-only, else why it is not.
    const std::string& why_not() const { return why_not_; }

private:
    fs::path folder_;
    bool mounted_ = false;
    std::string why_not_;
};

// On a file system mounted read-only the reason is the system's own, for a new file and for
// one that is there (which the file layer would call read-only, as DOS does), and the old file
// stays as it was.
TEST(ArtportFileReasons, AReadOnlyFileSystemIsNamedAsTheReason) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root: a read-only file system is mounted for the test";
    }
    test::TempDir dir;
    artport_test::write_png(dir / "P.png", artport_test::sample_picture(13));
    const ReadOnlyMount mount(dir / "ro");
    if (!mount.why_not().empty()) {
        GTEST_SKIP() << "no read-only file system can be mounted here: " << mount.why_not();
    }
    expect_rows(dir.path(), {
                                {{"pcx", "P.png", "ro/NEW.pcx", "--mode", "13"},
                                 1,
                                 "cannot write ro/NEW.pcx: Read-only file system"},
                                {{"pcx", "P.png", "ro/OLD.pcx", "--mode", "13"},
                                 1,
                                 "cannot write ro/OLD.pcx: Read-only file system"},
                                {{"pcx", "P.png", "RO/old.PCX", "--mode", "13"},
                                 1,
                                 "cannot write RO/old.PCX: Read-only file system"},
                            });
    EXPECT_EQ(test::read_file(dir / "ro" / "OLD.pcx"), "the old picture");
    EXPECT_FALSE(fs::exists(dir / "ro" / "NEW.pcx"));
}

} // namespace
