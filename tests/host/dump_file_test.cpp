// One dump file written where the script names it: whole, in place of an earlier longer file,
// and refused with a message naming the path and the reason where it cannot be: a folder that
// is not there, or a named pipe, which is refused at once rather than waited on.
#include "host/dump_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/test_helpers.h"

namespace {

TEST(DumpFile, TheBytesAreTheWholeFileInPlaceOfAnEarlierLongerOne) {
    const test::TempDir dir;
    const std::string path = (dir / "state.txt").string();
    test::write_file(path, std::string(5000, 'o'));
    ASSERT_TRUE(host::write_dump_file(path, std::string_view("new\0dump", 8)));
    EXPECT_EQ(test::read_file(path), std::string("new\0dump", 8));
}

TEST(DumpFile, WhatCannotBeWrittenIsNamedWithTheReason) {
    const test::TempDir dir;
    const std::string pipe = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string missing = (dir / "gone" / "shot.png").string();
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {missing, "cannot write " + missing + ": No such file or directory"},
        {pipe, "cannot write " + pipe + ": a named pipe, not a file"},
    };
    for (const auto& c : cases) {
        const auto written = host::write_dump_file(c.path, "bytes");
        ASSERT_FALSE(written) << c.path;
        EXPECT_EQ(written.error(), c.message);
    }
    struct stat status {};
    ASSERT_EQ(::stat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the pipe is left as it was";
}

} // namespace
