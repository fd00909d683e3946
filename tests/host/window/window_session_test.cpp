// Sessions in the window: keys typed by hand and recorded, the record replayed headless to
// the same sprite file; the window closed mid-way; the record failing mid-way; the bell
// through a sound device.
#include "host/window/window_test_support.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>

#include "host/key_script.h"
#include "support/pcx_fixture.h"

namespace {

using namespace window_test;

class WindowSessionTest : public WindowTest {};

// A picture in which neighbouring pixels differ, so a box or a move off by one shows.
uint8_t picture_colour(int x, int y) {
    return static_cast<uint8_t>((x * 3 + y * 5 + (x ^ y)) & 15);
}

TEST_F(WindowSessionTest, RecordedSessionReplaysHeadlessToTheSameSpriteFile) {
    const fs::path by_hand = dir_ / "by hand", replayed = dir_ / "replayed";
    for (const auto& folder : {by_hand, replayed}) {
        fs::create_directory(folder);
        test::write_file(folder / "pic.pcx", test::make_pcx_16(640, 350, 640, 350, picture_colour));
    }
    const std::string record = (by_hand / "session.keys").string();
    const std::string id = start_window({"--record", record, "--aspect", "square"}, by_hand);
    ASSERT_FALSE(id.empty());
    // Mode 16, load PIC, past the help screen; the box moved with the arrows, then with
    // Shift and the grey keys as on a laptop (16 across, 14 down). Alt+5 stands in for F5.
    keys({"alt+5", "F1", "P", "I", "C", "Return", "Return", "Right", "Right", "Down", "shift+Right",
          "shift+Down", "shift+Next"});
    const std::vector<uint16_t> typed = {0x3F00, 0x3B00, 0x1950, 0x1749, 0x2E43, 0x1C0D, 0x1C0D,
                                         0x4D00, 0x4D00, 0x5000, 0x4D36, 0x5032, 0x5133};
    std::vector<uint16_t> recorded;
    EXPECT_TRUE(eventually([&] {
        const auto words = host::parse_key_script(test::read_file(record));
        recorded.clear();
        for (const auto& word : words.ok() ? words.value() : host::KeyScript{}) {
            recorded.push_back(word.key);
        }
        return recorded.size() >= typed.size();
    }));
    EXPECT_EQ(recorded, typed);

    // The record so far, replayed headless, shows what the window shows.
    const auto so_far = headless(test::read_file(record) + " shot moved.png", replayed);
    EXPECT_EQ(so_far.status, 2) << so_far.err; // it ends there: no key left
    const auto moved = test::read_png((replayed / "moved.png").string());
    ASSERT_TRUE(moved.ok);
    ASSERT_EQ(moved.width, 640u);
    EXPECT_EQ(expect_window_shows(id, moved), 2);
    EXPECT_EQ(title(id), "sprivox \u2014 mode 16, 640 \u00D7 350, 16 colours");

    // Capture, past the report, save as SHIP, past the message, and F10 as Alt+0.
    keys({"Return", "space", "F2", "S", "H", "I", "P", "Return", "space", "alt+0"});
    EXPECT_EQ(app_exit_status(), 0) << test::read_file(dir_ / "app.err");
    const std::string sprite = test::read_file(by_hand / "SHIP.spe");
    ASSERT_EQ(sprite.size(), 2048u);

    fs::remove(replayed / "moved.png");
    const auto replay =
        test::run_executable(SPRIVOX_EXE, {"--headless", "--keys-file", record}, replayed);
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(test::read_file(replayed / "SHIP.spe"), sprite);
}

TEST_F(WindowSessionTest, ClosingTheWindowEndsTheProgram) {
    const std::string record = (dir_ / "session.keys").string();
    const std::string id = start_window({"--record", record}, dir_.path());
    ASSERT_FALSE(id.empty());
    keys({"F4"});
    EXPECT_TRUE(
        eventually([&] { return test::read_file(record).find("f4") != std::string::npos; }));
    close_window(id);
    EXPECT_EQ(app_exit_status(), 129) << test::read_file(dir_ / "app.err");
    const std::string text = test::read_file(record);
    EXPECT_EQ(text.substr(text.find("f4")), "f4\n# the window was closed here\n");
}

// The disk fills up under the record mid-session (the program's file-size limit lowered to
// what the record holds): the failure is said once on the standard error, the program runs on
// and takes its keys, and the run ends with status 2, the window saying so until a key.
TEST_F(WindowSessionTest, AFailedRecordWriteIsSaidOnceAndTheRunEndsWithStatus2) {
    const std::string record = (dir_ / "session.keys").string();
    const std::string id = start_window({"--record", record}, dir_.path());
    ASSERT_FALSE(id.empty());
    // Keys of no use on the main screen (each rings the bell), so that the record holds more
    // than the standard error will need under the same limit.
    const std::string typed(60, 'x');
    xdotool({"type", "--delay", "10", typed});
    EXPECT_TRUE(eventually([&] {
        const std::string text = test::read_file(record);
        return std::count(text.begin(), text.end(), 'x') >= 60;
    }));
    const std::string before = test::read_file(record);
    const std::string said = "sprivox: cannot write the key record " + record + ": " +
                             std::strerror(EFBIG) + "; the keys from here on are not recorded\n";
    ASSERT_GE(before.size(), test::read_file(dir_ / "app.err").size() + said.size());
    rlimit limit{static_cast<rlim_t>(before.size()), RLIM_INFINITY};
    ASSERT_EQ(::prlimit(app_pid_, RLIMIT_FSIZE, &limit, nullptr), 0) << std::strerror(errno);

    keys({"F4"});
    keys({"F10"}); // the program still takes its keys: F10 ends it
    EXPECT_TRUE(eventually([&] {
        return title(id).find("ended with status 2") != std::string::npos;
    })) << title(id);
    keys({"space"});
    EXPECT_EQ(app_exit_status(), 2);
    EXPECT_EQ(test::read_file(dir_ / "app.err"), said);
    EXPECT_EQ(test::read_file(record), before);
}

// SDL's sound driver that writes to a file stands in for a loudspeaker.
TEST_F(WindowSessionTest, BellSoundsOneShortTone) {
    const fs::path sound = dir_ / "sound.raw";
    const std::string id = start_window(
        {}, dir_.path(), {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound.string()});
    ASSERT_FALSE(id.empty());
    keys({"x"}); // not a key of the main menu: the bell
    const auto loud_samples = [&] {
        const std::string bytes = test::read_file(sound);
        long loud = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                     static_cast<uint8_t>(bytes[i + 1]) << 8);
            loud += std::abs(sample) > 1000 ? 1 : 0;
        }
        return loud;
    };
    // 44100 samples a second, mono, 16 bits: one tone of about 0.15 s.
    EXPECT_TRUE(eventually([&] { return loud_samples() > 5000; })) << loud_samples();
    std::this_thread::sleep_for(300ms);
    EXPECT_LT(loud_samples(), 7000);
    keys({"F10"});
    EXPECT_EQ(app_exit_status(), 0) << test::read_file(dir_ / "app.err");
}

} // namespace
