// The window itself, on a virtual X display: the real sprite cutter started in it, keys sent
// as a person types them, and the window's pixels compared with the headless runner's
// screenshots of the same keys; how a failed program's window waits; the starts refused; and
// that the headless runner never loads SDL; and the drawing of a frame into the window's pixels
// at a scale the virtual display does not reach.
#include <array>
#include <set>

#include "host/window/window.h"
#include "host/window/window_test_support.h"

namespace {

using namespace window_test;

TEST_F(WindowTest, ShowsWhatTheShotShowsScaledByAWholeFactor) {
    const struct {
        std::vector<std::string> args;
        int scale;
    } cases[] = {{{"--aspect", "square"}, 2}, {{"--aspect", "square", "--scale", "1"}, 1}};
    ASSERT_EQ(headless("F6 shot main.png state main.txt", dir_.path()).status, 2);
    const auto shot = test::read_png((dir_ / "main.png").string());
    ASSERT_TRUE(shot.ok);
    for (const auto& c : cases) {
        const std::string id = start_window(c.args, dir_.path());
        ASSERT_FALSE(id.empty());
        EXPECT_EQ(title(id), "sprivox \u2014 mode 2, 80 \u00D7 25 text, 16 colours");
        keys({"F6"});
        // The cursor blinks: its two lines are the one place the window may differ.
        EXPECT_EQ(expect_window_shows(id, shot, cursor_lines(dir_ / "main.txt")), c.scale);
        keys({"F10"});
        EXPECT_EQ(app_exit_status(), 0) << test::read_file(dir_ / "app.err");
    }
}

TEST_F(WindowTest, TextCursorBlinks) {
    ASSERT_EQ(headless("shot main.png state main.txt", dir_.path()).status, 2);
    const auto shot = test::read_png((dir_ / "main.png").string());
    const Rect cursor = cursor_lines(dir_ / "main.txt");
    const std::string id = start_window({"--aspect", "square", "--scale", "1"}, dir_.path());
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(shot.ok);
    const uint32_t background = rgb_of(shot.palette[shot.at(cursor.x, cursor.y)]);
    int on = 0, off = 0;
    const auto until = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < until && (on < 2 || off < 2)) {
        const auto window = capture(id);
        ASSERT_TRUE(window);
        std::set<uint32_t> colours;
        for (int y = cursor.y; y < cursor.y + cursor.height; ++y) {
            for (int x = cursor.x; x < cursor.x + cursor.width; ++x) {
                colours.insert(window->at(x, y));
            }
        }
        ASSERT_EQ(colours.size(), 1u) << "the cursor's lines are one colour, on or off";
        (*colours.begin() == background ? off : on) += 1;
        std::this_thread::sleep_for(30ms);
    }
    EXPECT_GE(on, 2);
    EXPECT_GE(off, 2);
    keys({"F10"});
    EXPECT_EQ(app_exit_status(), 0);
}

TEST_F(WindowTest, FailedProgramKeepsItsDisplayUntilAKey) {
    ASSERT_EQ(headless("shot ended.png state ended.txt", dir_.path(), {"--memory", "1"}).status, 1);
    const auto shot = test::read_png((dir_ / "ended.png").string());
    const std::string id = start_window({"--memory", "1", "--aspect", "square"}, dir_.path());
    ASSERT_FALSE(id.empty());
    // "Insufficient memory." stays on the screen, the cursor after it blinking.
    EXPECT_EQ(expect_window_shows(id, shot, cursor_lines(dir_ / "ended.txt")), 2);
    EXPECT_EQ(title(id), "sprivox \u2014 mode 3, 80 \u00D7 25 text, 16 colours \u2014 ended with "
                         "status 1: press a key or close the window");
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(::waitpid(app_pid_, nullptr, WNOHANG), 0) << "the window waits for a key";
    keys({"space"});
    EXPECT_EQ(app_exit_status(), 1);
}

TEST_F(WindowTest, StartsThatCannotWorkAreRefusedWithAClearMessage) {
    const struct {
        bool with_display;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {false, {}, "use --headless with a key script"},
        {true, {"--keys", "F10"}, "add --headless"},
        {true, {"--record", "no such folder/session.keys"}, "cannot write the key record"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{SPRIVOX_EXE};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto env = window_environment(c.with_display);
        const pid_t pid = spawn(argv, env, dir_.path(), dir_ / "out", dir_ / "err");
        EXPECT_EQ(wait_for_exit(pid, 30s), 2) << c.message;
        EXPECT_NE(test::read_file(dir_ / "err").find(c.message), std::string::npos)
            << test::read_file(dir_ / "err");
    }
}

// Scale 3 takes the general way of widening a line; the lines asked for are drawn as squares
// and nothing else is touched, neither the other lines nor the bytes past each line's end.
TEST(PaintScaled, DrawsTheLinesAskedForAsSquaresAndNothingElse) {
    pc::Frame frame;
    frame.width = 3;
    frame.height = 3;
    frame.pixels = {0, 1, 2, 2, 1, 0, 1, 1, 1};
    std::array<uint32_t, 256> colours{};
    colours[0] = 0xFF000010u;
    colours[1] = 0xFF002000u;
    colours[2] = 0xFF300000u;
    constexpr int scale = 3;
    constexpr int pitch_pixels = 3 * scale + 2; // two pixels of room after each line
    constexpr uint32_t untouched = 0xDEADBEEFu;
    std::vector<uint32_t> pixels(static_cast<size_t>(pitch_pixels) * 3 * scale, untouched);
    host::paint_scaled(frame, colours, reinterpret_cast<uint8_t*>(pixels.data()), pitch_pixels * 4,
                       scale, 1, 3);
    for (int y = 0; y < 3 * scale; ++y) {
        for (int x = 0; x < pitch_pixels; ++x) {
            const bool drawn = y >= scale && x < 3 * scale;
            const uint32_t want = drawn ? colours[frame.at(x / scale, y / scale)] : untouched;
            EXPECT_EQ(pixels[static_cast<size_t>(y) * pitch_pixels + x], want)
                << "pixel " << x << ", " << y;
        }
    }
}

// The headless runner must not pay for SDL: not linked, and not loaded while it runs.
TEST(HeadlessRun, DoesNotLoadSdl) {
    test::TempDir dir;
    const auto ldd = find_program("ldd");
    if (ldd) {
        const auto linked = test::run_executable(*ldd, {SPRIVOX_EXE}, dir.path());
        EXPECT_EQ(linked.out.find("libSDL2"), std::string::npos) << linked.out;
        EXPECT_NE(linked.out.find("libc.so"), std::string::npos) << linked.out;
    }
    const pid_t pid = spawn({SPRIVOX_EXE, "--headless", "--keys", "F4 F10"},
                            environment({"LD_DEBUG=files"}), dir.path(), dir / "out", dir / "err");
    EXPECT_EQ(wait_for_exit(pid, 30s), 0);
    const std::string loaded = test::read_file(dir / "err");
    EXPECT_NE(loaded.find("libc.so"), std::string::npos) << "LD_DEBUG gave nothing to look at";
    EXPECT_EQ(loaded.find("libSDL2"), std::string::npos);
}

} // namespace
