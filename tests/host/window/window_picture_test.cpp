// The window's picture and its own keys, on a virtual X display: each mode at 4:3 or with
// square pixels, the size the user gives the window kept across the modes, fullscreen and
// back (with a window manager and without), and the screenshot keys; the host keys never
// reach the program or its key record.
#include "host/window/window_test_support.h"

#include "host/key_script.h"
#include "support/pcx_fixture.h"

namespace {

using namespace window_test;

// No colour 0 anywhere, so the picture's place in the window shows against the black margins;
// neighbouring pixels differ, so a pixel out of place shows.
uint8_t lit_colour(int x, int y) {
    return static_cast<uint8_t>(1 + (x * 3 + y * 5 + (x ^ y)) % 15);
}

class WindowPictureTest : public WindowTest {
protected:
    // The picture, of the screen's size, in mode `key`, as the headless runner's shot shows it.
    test::ReadPng picture_shot(const std::string& key, int width, int height) {
        test::write_file(dir_ / "pic.pcx",
                         test::make_pcx_16(width, height, width, height, lit_colour));
        const auto run = headless(key + " F1 \"PIC\" Enter Enter shot pic.png", dir_.path());
        EXPECT_EQ(run.status, 2) << run.err;
        return test::read_png((dir_ / "pic.png").string());
    }

    // In the window: the mode's key, F1, the name and past the help to the picture.
    void show_picture(const std::string& key) {
        keys({key, "F1", "P", "I", "C", "Return", "Return"});
    }

    // Past the picture and the message, and out of the program.
    void leave() {
        keys({"Escape", "space", "F10"});
        EXPECT_EQ(app_exit_status(), 0) << test::read_file(dir_ / "app.err");
    }

    bool title_says(const std::string& id, const std::string& text) {
        return eventually([&] { return title(id).find(text) != std::string::npos; }, 10s);
    }
};

struct ModeCase {
    const char* key;
    int width, height;
    const char* title;
};

constexpr ModeCase STRETCHED_MODES[] = {
    {"F4", 640, 200, "sprivox \u2014 mode 14, 640 \u00D7 200, 16 colours"},
    {"F5", 640, 350, "sprivox \u2014 mode 16, 640 \u00D7 350, 16 colours"},
};

TEST_F(WindowPictureTest, ModesFillA43AreaByDefault) {
    for (const auto& mode : STRETCHED_MODES) {
        const auto shot = picture_shot(mode.key, mode.width, mode.height);
        ASSERT_TRUE(shot.ok) << mode.key;
        // The first size is 4:3's 640 x 480 twice, the largest whole factor the screen holds.
        const std::string id = start_window({}, dir_.path());
        ASSERT_FALSE(id.empty());
        show_picture(mode.key);
        EXPECT_TRUE(title_says(id, mode.title)) << title(id);
        EXPECT_EQ(expect_window_shows_at_4_3(id, shot, 1280, 960).width, 1280) << mode.key;
        leave();
    }
}

TEST_F(WindowPictureTest, SquarePixelsTakeWholeFactors) {
    for (const auto& mode : STRETCHED_MODES) {
        const auto shot = picture_shot(mode.key, mode.width, mode.height);
        ASSERT_TRUE(shot.ok) << mode.key;
        const std::string id = start_window({"--aspect", "square"}, dir_.path());
        ASSERT_FALSE(id.empty());
        show_picture(mode.key);
        EXPECT_EQ(expect_window_shows(id, shot), 2) << mode.key;
        leave();
    }
}

TEST_F(WindowPictureTest, KeepsTheSizeItIsGivenAcrossTheModes) {
    const auto shot = picture_shot("F3", 320, 200); // of the first mode; the others are looked at
    ASSERT_TRUE(shot.ok);
    const std::string id = start_window({}, dir_.path());
    ASSERT_FALSE(id.empty());
    resize(id, 1000, 600);
    ASSERT_TRUE(eventually([&] {
        const auto window = capture(id);
        return window && window->width == 1000 && window->height == 600;
    }));
    const struct {
        const char* key;
        const char* mode;
    } modes[] = {{"F3", "mode 13,"},
                 {"F4", "mode 14,"},
                 {"F5", "mode 16,"},
                 {"F6", "mode 17,"},
                 {"F7", "mode 19,"}};
    bool first = true;
    for (const auto& mode : modes) {
        if (first) {
            show_picture(mode.key);
        } else {
            keys({mode.key, "F1", "Return", "Return"}); // the name offered is PIC
        }
        ASSERT_TRUE(title_says(id, mode.mode)) << title(id);
        if (first) {
            EXPECT_EQ(expect_window_shows_at_4_3(id, shot, 1000, 600).width, 800);
        } else {
            // The mode's own picture of the file: its place in the window is what counts here.
            std::optional<Capture> window;
            EXPECT_TRUE(eventually([&] {
                window = capture(id);
                return window && window->width == 1000 && window->height == 600;
            })) << mode.key;
        }
        first = false;
        keys({"Escape", "space"});
        ASSERT_TRUE(title_says(id, "mode 2,")) << title(id);
    }
    keys({"F10"});
    EXPECT_EQ(app_exit_status(), 0);
}

TEST_F(WindowPictureTest, F11AndAltEnterGoFullscreenAndBackAndReachNeitherProgramNorRecord) {
    const auto shot = picture_shot("F5", 640, 350);
    ASSERT_TRUE(shot.ok);
    const FullscreenManager manager(x_, display_);
    ASSERT_TRUE(manager.running());
    const std::string record = (dir_ / "session.keys").string();
    const std::string id = start_window({"--record", record}, dir_.path());
    ASSERT_FALSE(id.empty());
    show_picture("F5");
    expect_window_shows_at_4_3(id, shot, 1280, 960);
    if (HasFailure()) {
        return; // the picture never came: every later wait would only time out
    }
    for (const char* toggle : {"F11", "alt+Return"}) {
        keys({toggle});
        // The whole 1280 x 1024 screen, the 4:3 picture between black bands.
        const Rect full = expect_window_shows_at_4_3(id, shot, 1280, 1024);
        EXPECT_EQ(full.y, 32) << toggle;
        keys({toggle});
        expect_window_shows_at_4_3(id, shot, 1280, 960);
    }
    leave();
    // The record has the keys that went to the program, and nothing of the host keys.
    const auto words = host::parse_key_script(test::read_file(record));
    ASSERT_TRUE(words.ok()) << words.error();
    std::vector<uint16_t> recorded;
    for (const auto& word : words.value()) {
        recorded.push_back(word.key);
    }
    const std::vector<uint16_t> given = {0x3F00, 0x3B00, 0x1950, 0x1749, 0x2E43,
                                         0x1C0D, 0x1C0D, 0x011B, 0x3920, 0x4400};
    EXPECT_EQ(recorded, given);
}

// With no window manager, nothing grants the fullscreen request and the window keeps its size,
// while SDL takes the request as granted: the picture must be laid out for the size the window
// has, whole and centred, not for the screen. The box moved after each F11 shows that F11 has
// been taken and the picture drawn since.
TEST_F(WindowPictureTest, F11WithoutAWindowManagerLaysThePictureOutForTheWindowsOwnSize) {
    const auto shot = picture_shot("F5", 640, 350);
    ASSERT_TRUE(shot.ok);
    const auto moves =
        headless("F5 F1 \"PIC\" Enter Enter Right shot right.png Left shot back.png", dir_.path());
    EXPECT_EQ(moves.status, 2) << moves.err;
    const auto right = test::read_png((dir_ / "right.png").string());
    const auto back = test::read_png((dir_ / "back.png").string());
    ASSERT_TRUE(right.ok && back.ok);
    const std::string id = start_window({}, dir_.path());
    ASSERT_FALSE(id.empty());
    show_picture("F5");
    expect_window_shows_at_4_3(id, shot, 1280, 960);
    if (HasFailure()) {
        return; // the picture never came: every later wait would only time out
    }
    keys({"F11", "Right"});
    EXPECT_EQ(expect_window_shows_at_4_3(id, right, 1280, 960).height, 960) << "fullscreen";
    keys({"F11", "Left"});
    EXPECT_EQ(expect_window_shows_at_4_3(id, back, 1280, 960).height, 960) << "back";
    leave();
}

TEST_F(WindowPictureTest, F12WritesTheShotUnderTheNextFreeName) {
    const auto shot = picture_shot("F5", 640, 350);
    ASSERT_TRUE(shot.ok);
    test::write_file(dir_ / "sprivox-0001.png", std::string("a file of the user's"));
    const std::string id = start_window({}, dir_.path());
    ASSERT_FALSE(id.empty());
    show_picture("F5");
    expect_window_shows_at_4_3(id, shot, 1280, 960);
    keys({"F12"});
    EXPECT_TRUE(title_says(id, "screenshot sprivox-0002.png written")) << title(id);
    EXPECT_EQ(test::read_file(dir_ / "sprivox-0002.png"), test::read_file(dir_ / "pic.png"));
    EXPECT_EQ(test::read_file(dir_ / "sprivox-0001.png"), "a file of the user's");
    // The title's notice goes after a moment.
    EXPECT_TRUE(eventually([&] { return title(id).find("screenshot") == std::string::npos; }, 6s));
    leave();
}

// A PNG file's size and colour type, as its header gives them (all 0 for a file too short).
struct PngHeader {
    uint32_t width = 0, height = 0;
    int colour_type = -1;
};

PngHeader png_header(const fs::path& path) {
    const std::string bytes = test::read_file(path);
    if (bytes.size() < 26) {
        return {};
    }
    const auto number = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4; ++i) {
            value = value << 8 | static_cast<uint8_t>(bytes[i]);
        }
        return value;
    };
    return {number(16), number(20), static_cast<uint8_t>(bytes[25])};
}

constexpr int PNG_RGB = 2, PNG_PALETTE = 3;

// Mode 14's own pixels are 640 x 200, which most viewers show squashed; Shift+F12 writes the
// 4:3 picture the window shows, the very file `shot43` writes, under names of its own.
TEST_F(WindowPictureTest, ShiftF12WritesThePictureAsSeenAndF12TheModesOwnPixels) {
    const auto shot = picture_shot("F4", 640, 200);
    ASSERT_TRUE(shot.ok);
    const auto seen = headless("F4 F1 \"PIC\" Enter Enter shot43 seen.png", dir_.path());
    EXPECT_EQ(seen.status, 2) << seen.err;
    const std::string id = start_window({}, dir_.path());
    ASSERT_FALSE(id.empty());
    show_picture("F4");
    expect_window_shows_at_4_3(id, shot, 1280, 960);
    keys({"shift+F12"});
    EXPECT_TRUE(title_says(id, "screenshot sprivox-4x3-0001.png written")) << title(id);
    const PngHeader as_seen = png_header(dir_ / "sprivox-4x3-0001.png");
    EXPECT_EQ(as_seen.width, 1280u);
    EXPECT_EQ(as_seen.height, 960u);
    EXPECT_EQ(as_seen.colour_type, PNG_RGB);
    EXPECT_EQ(test::read_file(dir_ / "sprivox-4x3-0001.png"), test::read_file(dir_ / "seen.png"));
    EXPECT_FALSE(fs::exists(dir_ / "sprivox-0001.png"));

    keys({"F12"});
    EXPECT_TRUE(title_says(id, "screenshot sprivox-0001.png written")) << title(id);
    const PngHeader own = png_header(dir_ / "sprivox-0001.png");
    EXPECT_EQ(own.width, 640u);
    EXPECT_EQ(own.height, 200u);
    EXPECT_EQ(own.colour_type, PNG_PALETTE);
    EXPECT_EQ(test::read_file(dir_ / "sprivox-0001.png"), test::read_file(dir_ / "pic.png"));
    EXPECT_FALSE(fs::exists(dir_ / "sprivox-4x3-0002.png"));
    leave();
}

} // namespace
