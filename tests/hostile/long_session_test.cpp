// A long session: the sprite cutter run headless on a key script that moves the selection box
// back and forth a great many times. The box ends where the last moves put it, and the
// program's peak memory is that of a run of a thousand moves: nothing grows with the moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hostile/hostile_support.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// Under the sanitizers each move costs some forty times as much, so the long run there is a
// quarter of a million moves, which keeps it within about a minute.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t LONG_RUN_MOVES = 250'000;
#else
constexpr size_t LONG_RUN_MOVES = 1'000'000;
#endif
constexpr size_t SHORT_RUN_MOVES = 1'000;

// Loads the picture in mode 14, moves the box `moves` times right and left in turn, then five
// pixels right and three down, captures, saves the sprite as `sprite` and ends; after the end
// come `padding` moves more, which the runner reads and never hands over, so that runs of
// different lengths hold scripts of the same size.
std::string session(size_t moves, const std::string& sprite, size_t padding) {
    std::string script = "F4 F1 \"PIC\" Enter Enter\n";
    for (size_t i = 0; i < moves / 2; ++i) {
        script += "Right Left\n";
    }
    script += "Right Right Right Right Right Down Down Down Enter Space F2 \"" + sprite +
              "\" Enter Space F10\n";
    for (size_t i = 0; i < padding / 2; ++i) {
        script += "Right Left\n";
    }
    return script;
}

hostile::ChildRun run_session(const test::TempDir& dir, const std::string& name,
                              const std::string& script) {
    const fs::path keys = dir / (name + ".keys");
    test::write_file(keys, script);
    return hostile::run_child(SPRIVOX_EXE, {"--headless", "--keys-file", keys.string()},
                              {.cwd = dir.path(), .file_size_limit = {}, .unprivileged = false});
}

TEST(LongSession, AQuarterMillionOrMillionMovesEndWhereTheyShouldInFlatMemory) {
    test::TempDir dir;
    test::write_file(dir / "PIC.PCX", hostile::position_picture());

    const auto direct = run_session(dir, "DIRECT", session(0, "DIRECT", 0));
    const auto short_run = run_session(
        dir, "SHORT", session(SHORT_RUN_MOVES, "SHORT", LONG_RUN_MOVES - SHORT_RUN_MOVES));
    const auto long_run = run_session(dir, "LONG", session(LONG_RUN_MOVES, "LONG", 0));
    ASSERT_EQ(direct.status, 0) << direct.err;
    ASSERT_EQ(short_run.status, 0) << short_run.err;
    ASSERT_EQ(long_run.status, 0) << long_run.err;

    const std::string expected = test::read_file(dir / "DIRECT.spe");
    ASSERT_EQ(expected.size(), 2048u);
    EXPECT_EQ(test::read_file(dir / "SHORT.spe"), expected);
    EXPECT_EQ(test::read_file(dir / "LONG.spe"), expected) << "the box ends where it should";

    // Both runs read scripts of the same size; a margin of 5 % and 2 MB covers the noise of
    // the allocator.
    const long allowed = short_run.peak_memory_kb + short_run.peak_memory_kb / 20 + 2048;
    EXPECT_LE(long_run.peak_memory_kb, allowed)
        << "peak " << long_run.peak_memory_kb << " KB after " << LONG_RUN_MOVES << " moves, "
        << short_run.peak_memory_kb << " KB after " << SHORT_RUN_MOVES;
}

} // namespace
