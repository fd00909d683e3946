// DOS files on the host's folders: the handle services with DOS's error codes, on names as
// DOS users type them, and reads through the read-ahead buffer.
#include "pc/dos_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <vector>

#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// A folder tree for one test, made the current folder while the test runs:
//   pics/ship.pcx (300 bytes)  Docs/Read.Me  work/
class DosFilesTest : public testing::Test {
protected:
    // Runs before each test body. The tests use relative names such as "..\\pics\\ship.pcx", so
    // they depend on work/ being the current folder.
    void SetUp() override {
        fs::create_directories(dir_ / "pics");
        fs::create_directories(dir_ / "Docs");
        fs::create_directories(dir_ / "work");
        std::vector<uint8_t> bytes(300);
        for (size_t i = 0; i < bytes.size(); ++i) {
            // The cast keeps the low 8 bits, so a test can work out the byte expected at an
            // offset: offset 127 holds 889 mod 256 = 121.
            bytes[i] = static_cast<uint8_t>(i * 7);
        }
        test::write_file(dir_ / "pics" / "ship.pcx", bytes);
        test::write_file(dir_ / "Docs" / "Read.Me", std::string("read me"));
        // The current folder belongs to the whole process, so it has to be saved before the change
        // for TearDown to restore it.
        previous_ = fs::current_path();
        fs::current_path(dir_ / "work");
    }
    void TearDown() override { fs::current_path(previous_); }

    const fs::path& root() const { return dir_.path(); }

    test::TempDir dir_;
    fs::path previous_;
};

// The handles take names as DOS users type them; the file layer's own tests cover the table.
TEST_F(DosFilesTest, OpenTakesDosNames) {
    pc::dos::Files files;
    for (const char* name : {"..\\PICS\\SHIP.PCX", "../pics/Ship.Pcx"}) {
        const auto opened = files.open(name);
        ASSERT_TRUE(opened) << name;
        EXPECT_TRUE(files.close(opened.value()));
    }
}

TEST_F(DosFilesTest, OpenGivesDosErrorCodes) {
    fs::create_directory(root() / "work" / "folder");
    // Opening a FIFO for reading normally blocks until a writer appears, so an open that waited
    // would hang here. The assertion matters because a pipe that was never created would also give
    // the expected "file not found".
    ASSERT_EQ(::mkfifo((root() / "work" / "pipe.pcx").c_str(), 0644), 0);
    // A missing last part of the name gives "file not found", while an earlier part that is
    // missing or is a plain file gives "path not found".
    const struct {
        const char* name;
        uint16_t error;
    } cases[] = {
        {"missing.pcx", pc::dos::ERROR_FILE_NOT_FOUND},
        {"..\\pics\\missing.pcx", pc::dos::ERROR_FILE_NOT_FOUND},
        {"nofolder\\x.pcx", pc::dos::ERROR_PATH_NOT_FOUND},
        {"..\\pics\\ship.pcx\\x.pcx", pc::dos::ERROR_PATH_NOT_FOUND},
        {"FOLDER", pc::dos::ERROR_ACCESS_DENIED},
        {"..", pc::dos::ERROR_ACCESS_DENIED},
        {"pipe.pcx", pc::dos::ERROR_FILE_NOT_FOUND}, // never waits for a writer
        {"/dev/zero", pc::dos::ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        // A fresh table for each case lets the count below show that the failed open kept no
        // handle.
        pc::dos::Files files;
        const auto opened = files.open(c.name);
        ASSERT_FALSE(opened) << c.name;
        EXPECT_EQ(opened.error(), c.error) << c.name;
        EXPECT_EQ(files.open_count(), 0);
    }
}

TEST_F(DosFilesTest, OpenRefusesWithError4WhenNoHandleIsLeft) {
    pc::dos::Files files;
    std::vector<uint16_t> handles;
    // The bound only keeps the loop finite; the first refusal is meant to end it.
    for (int i = 0; i < 100; ++i) {
        const auto opened = files.open("..\\pics\\ship.pcx");
        if (!opened) {
            EXPECT_EQ(opened.error(), pc::dos::ERROR_NO_HANDLE);
            break;
        }
        handles.push_back(opened.value());
    }
    EXPECT_EQ(handles.size(),
              static_cast<size_t>(pc::dos::Files::HANDLE_COUNT - pc::dos::Files::FIRST_HANDLE));
    for (const uint16_t handle : handles) {
        EXPECT_GE(handle, pc::dos::Files::FIRST_HANDLE); // the standard devices keep theirs
    }
    // With the table full, closing one handle leaves a single free place, so the next open has to
    // return that same number.
    ASSERT_TRUE(files.close(handles[3]));
    const auto again = files.open("..\\pics\\ship.pcx");
    ASSERT_TRUE(again);
    EXPECT_EQ(again.value(), handles[3]);
}

TEST_F(DosFilesTest, ReadGivesTheCountAndZeroAtTheEnd) {
    pc::dos::Files files;
    const auto handle = files.open("..\\PICS\\SHIP.PCX");
    ASSERT_TRUE(handle);
    std::vector<uint8_t> buffer(1000, 0xEE);
    auto got = files.read(handle.value(), std::span(buffer).first(128));
    ASSERT_TRUE(got);
    EXPECT_EQ(got.value(), 128);
    EXPECT_EQ(buffer[127], static_cast<uint8_t>(127 * 7));
    EXPECT_EQ(buffer[128], 0xEE);
    // The buffer has room for 1000 bytes but only 172 remain, so the count is short. The data
    // continues at offset 128, and buffer[172] keeps its 0xEE fill.
    got = files.read(handle.value(), buffer);
    ASSERT_TRUE(got);
    EXPECT_EQ(got.value(), 300 - 128);
    EXPECT_EQ(buffer[0], static_cast<uint8_t>(128 * 7));
    EXPECT_EQ(buffer[172], 0xEE);
    // Reading at the end succeeds with a count of 0; it is not an error.
    got = files.read(handle.value(), buffer);
    ASSERT_TRUE(got);
    EXPECT_EQ(got.value(), 0);
    EXPECT_TRUE(files.close(handle.value()));
}

TEST_F(DosFilesTest, HandlesNotOpenAreRefused) {
    pc::dos::Files files;
    uint8_t byte = 0;
    for (const uint16_t handle :
         {uint16_t{0}, uint16_t{7}, uint16_t{19}, uint16_t{20}, uint16_t{0xFFFF}}) {
        EXPECT_FALSE(files.read(handle, std::span(&byte, 1))) << handle;
        EXPECT_FALSE(files.close(handle)) << handle;
    }
    const auto handle = files.open("..\\pics\\ship.pcx");
    ASSERT_TRUE(handle);
    EXPECT_TRUE(files.close(handle.value()));
    const auto twice = files.close(handle.value());
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.error(), pc::dos::ERROR_INVALID_HANDLE);
}

// Small reads come from the read-ahead buffer and large ones straight from the file: in any
// mixture they give the file's bytes in order, and the count tells the end.
TEST_F(DosFilesTest, ReadsOfAnySizeGiveTheFileInOrder) {
    const size_t size = 3 * pc::dos::Files::READ_AHEAD_BYTES + 77;
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        // i * 131 alone would repeat every 256 bytes and hide a read that resumed a whole block
        // off. Adding i / 256 makes neighbouring blocks differ: offset 0 holds 0, offset 256 holds
        // 1.
        bytes[i] = static_cast<uint8_t>(i * 131 + i / 256);
    }
    test::write_file(root() / "work" / "big.pcx", bytes);
    const size_t sizes[] = {80, 79, 1, 40000, 128, 0xFFFF, 3, 80};
    pc::dos::Files files;
    const auto handle = files.open("BIG.PCX");
    ASSERT_TRUE(handle);
    std::vector<uint8_t> got;
    for (size_t i = 0; got.size() < size; ++i) {
        std::vector<uint8_t> chunk(sizes[i % std::size(sizes)]);
        const auto n = files.read(handle.value(), chunk);
        ASSERT_TRUE(n);
        // A short count is accepted only if it completes the file. This also stops the loop from
        // spinning, since a count of 0 before the end fails here.
        ASSERT_TRUE(n.value() == chunk.size() || got.size() + n.value() == size);
        got.insert(got.end(), chunk.begin(), chunk.begin() + n.value());
    }
    EXPECT_EQ(got, bytes);
    std::vector<uint8_t> more(10);
    EXPECT_EQ(files.read(handle.value(), more).value(), 0);
}

} // namespace
