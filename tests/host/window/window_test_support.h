// Support for the window's tests: a virtual X display started for each test, the sprite
// cutter started in its window there, keys sent with xdotool, and the window's pixels read
// back through libX11 to compare with the headless runner's screenshots.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include "support/png_reader.h"
#include "support/test_machine.h"

// Last: X's headers define short macros (None, Status, Bool).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace window_test {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// --- Starting programs with an environment of their own ------------------------------------

inline std::optional<std::string> find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return std::nullopt;
}

// This process's environment without the display variables, and with `extra` (NAME=value)
// in place of what it names.
inline std::vector<std::string> environment(const std::vector<std::string>& extra) {
    const auto named = [](const std::string& entry, const std::string& name) {
        return entry.rfind(name + "=", 0) == 0;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = named(entry, "DISPLAY") || named(entry, "WAYLAND_DISPLAY");
        for (const auto& wanted : extra) {
            replaced = replaced || named(entry, wanted.substr(0, wanted.find('=')));
        }
        if (!replaced) {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Starts argv in cwd with standard output and error into files; `extra_fd` is given to the
// child as descriptor 3 when not -1. Returns the child's pid, or -1.
inline pid_t spawn(std::vector<std::string> argv, const std::vector<std::string>& env,
                   const fs::path& cwd, const fs::path& out, const fs::path& err,
                   int extra_fd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (extra_fd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, extra_fd, 3);
    }
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    std::vector<char*> args;
    for (auto& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    std::vector<std::string> env_text = env;
    std::vector<char*> envp;
    for (auto& e : env_text) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// The child's exit status once it ends within `timeout`; otherwise it is killed and -1 is
// returned.
inline int wait_for_exit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline bool eventually(const std::function<bool()>& check,
                       std::chrono::milliseconds timeout = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// --- The X display, through libX11 loaded here (the tests link no X library) ---------------

struct XLibrary {
    decltype(&::XOpenDisplay) open_display = nullptr;
    decltype(&::XCloseDisplay) close_display = nullptr;
    decltype(&::XGetImage) get_image = nullptr;
    decltype(&::XInternAtom) intern_atom = nullptr;
    decltype(&::XSendEvent) send_event = nullptr;
    decltype(&::XFlush) flush = nullptr;
    decltype(&::XGetWindowAttributes) get_attributes = nullptr;
    decltype(&::XSetErrorHandler) set_error_handler = nullptr;
    // For the stand-in window manager.
    decltype(&::XSelectInput) select_input = nullptr;
    decltype(&::XPending) pending = nullptr;
    decltype(&::XNextEvent) next_event = nullptr;
    decltype(&::XMoveResizeWindow) move_resize_window = nullptr;
    decltype(&::XConfigureWindow) configure_window = nullptr;
    decltype(&::XMapWindow) map_window = nullptr;
    decltype(&::XDefaultRootWindow) default_root_window = nullptr;
    decltype(&::XConnectionNumber) connection_number = nullptr;

    template <typename Pointer> static bool find(void* lib, const char* name, Pointer& pointer) {
        pointer = reinterpret_cast<Pointer>(::dlsym(lib, name));
        return pointer != nullptr;
    }

    bool load() {
        void* lib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) {
            return false;
        }
        open_display = reinterpret_cast<decltype(open_display)>(::dlsym(lib, "XOpenDisplay"));
        close_display = reinterpret_cast<decltype(close_display)>(::dlsym(lib, "XCloseDisplay"));
        get_image = reinterpret_cast<decltype(get_image)>(::dlsym(lib, "XGetImage"));
        intern_atom = reinterpret_cast<decltype(intern_atom)>(::dlsym(lib, "XInternAtom"));
        send_event = reinterpret_cast<decltype(send_event)>(::dlsym(lib, "XSendEvent"));
        flush = reinterpret_cast<decltype(flush)>(::dlsym(lib, "XFlush"));
        get_attributes =
            reinterpret_cast<decltype(get_attributes)>(::dlsym(lib, "XGetWindowAttributes"));
        set_error_handler =
            reinterpret_cast<decltype(set_error_handler)>(::dlsym(lib, "XSetErrorHandler"));
        const bool manager = find(lib, "XSelectInput", select_input) &&
                             find(lib, "XPending", pending) &&
                             find(lib, "XNextEvent", next_event) &&
                             find(lib, "XMoveResizeWindow", move_resize_window) &&
                             find(lib, "XConfigureWindow", configure_window) &&
                             find(lib, "XMapWindow", map_window) &&
                             find(lib, "XDefaultRootWindow", default_root_window) &&
                             find(lib, "XConnectionNumber", connection_number);
        return open_display && close_display && get_image && intern_atom && send_event && flush &&
               get_attributes && set_error_handler && manager;
    }
};

// What a window shows, as 0xRRGGBB per pixel.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

inline uint32_t rgb_of(const pc::Rgb& c) {
    return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool holds(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// --- A stand-in window manager -------------------------------------------------------------

// The virtual display has no window manager, and fullscreen is a request a program makes of
// one. This one grants that request alone, as desktops do: the window gets the whole screen,
// and back its place and size before. It passes every other request (map, configure) on as
// asked. Runs on a connection and a thread of its own until destroyed.
class FullscreenManager {
public:
    FullscreenManager(const XLibrary& x, const std::string& display) : x_(x) {
        display_ = x_.open_display(display.c_str());
        if (display_ == nullptr) {
            return;
        }
        x_.select_input(display_, x_.default_root_window(display_),
                        SubstructureRedirectMask | SubstructureNotifyMask);
        x_.flush(display_);
        thread_ = std::thread([this] { run(); });
    }
    ~FullscreenManager() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (display_ != nullptr) {
            x_.close_display(display_);
        }
    }
    FullscreenManager(const FullscreenManager&) = delete;
    FullscreenManager& operator=(const FullscreenManager&) = delete;

    bool running() const { return display_ != nullptr; }

private:
    void run() {
        while (!stop_) {
            while (x_.pending(display_) > 0) {
                XEvent event{};
                x_.next_event(display_, &event);
                handle(event);
            }
            pollfd waiting{x_.connection_number(display_), POLLIN, 0};
            ::poll(&waiting, 1, 20);
        }
    }

    void handle(const XEvent& event) {
        if (event.type == MapRequest) {
            x_.map_window(display_, event.xmaprequest.window);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& asked = event.xconfigurerequest;
            XWindowChanges changes{
                asked.x,     asked.y,     asked.width, asked.height, asked.border_width,
                asked.above, asked.detail};
            x_.configure_window(display_, asked.window, static_cast<unsigned>(asked.value_mask),
                                &changes);
        } else if (event.type == ClientMessage &&
                   event.xclient.message_type == atom("_NET_WM_STATE") &&
                   static_cast<Atom>(event.xclient.data.l[1]) == atom("_NET_WM_STATE_FULLSCREEN")) {
            fullscreen(event.xclient.window, event.xclient.data.l[0]);
        }
        x_.flush(display_);
    }

    // _NET_WM_STATE's action: 0 remove, 1 add, 2 toggle.
    void fullscreen(::Window window, long action) {
        const bool on = action == 2 ? !full_ : action == 1;
        if (on && !full_) {
            x_.get_attributes(display_, window, &before_);
            XWindowAttributes root{};
            x_.get_attributes(display_, x_.default_root_window(display_), &root);
            x_.move_resize_window(display_, window, 0, 0, static_cast<unsigned>(root.width),
                                  static_cast<unsigned>(root.height));
        } else if (!on && full_) {
            x_.move_resize_window(display_, window, before_.x, before_.y,
                                  static_cast<unsigned>(before_.width),
                                  static_cast<unsigned>(before_.height));
        }
        full_ = on;
    }

    Atom atom(const char* name) { return x_.intern_atom(display_, name, False); }

    const XLibrary& x_;
    ::Display* display_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    bool full_ = false;
    XWindowAttributes before_{};
};

// --- The fixture: a virtual display for each test ------------------------------------------

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto xvfb = find_program("Xvfb");
        xdotool_ = find_program("xdotool").value_or("");
        if (!xvfb || xdotool_.empty() || !x_.load()) {
            GTEST_SKIP() << "needs Xvfb, xdotool and libX11 (packages xvfb, xdotool)";
        }
        write_leak_suppressions();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // -displayfd: the server takes the first free display number and writes it when ready.
        xvfb_pid_ =
            spawn({*xvfb, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                  environment({}), dir_.path(), dir_ / "xvfb.out", dir_ / "xvfb.err", ready[1]);
        ::close(ready[1]);
        ASSERT_GT(xvfb_pid_, 0);
        display_ = ":" + read_display_number(ready[0]);
        ::close(ready[0]);
        ASSERT_NE(display_, ":") << test::read_file(dir_ / "xvfb.err");
        // A window gone between two looks is a failed look, not the end of the test program.
        x_.set_error_handler([](::Display*, XErrorEvent*) { return 0; });
        x_display_ = x_.open_display(display_.c_str());
        ASSERT_NE(x_display_, nullptr);
    }

    void TearDown() override {
        if (app_pid_ > 0) {
            ::kill(app_pid_, SIGKILL);
            ::waitpid(app_pid_, nullptr, 0);
        }
        if (x_display_ != nullptr) {
            x_.close_display(x_display_);
        }
        if (xvfb_pid_ > 0) {
            ::kill(xvfb_pid_, SIGTERM);
            ::waitpid(xvfb_pid_, nullptr, 0);
        }
    }

    static std::string read_display_number(int fd) {
        std::string number;
        pollfd waiting{fd, POLLIN, 0};
        char c = 0;
        while (::poll(&waiting, 1, 10000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') {
            number += c;
        }
        return number;
    }

    // SDL and the X and sound libraries below it keep a few allocations to the end of the
    // process; those, and only those, are not the sprite cutter's leaks.
    void write_leak_suppressions() {
        test::write_file(dir_ / "lsan.supp", std::string("leak:libSDL2-2.0.so\n"));
    }

    std::vector<std::string> window_environment(bool with_display = true,
                                                std::vector<std::string> extra = {}) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        extra.insert(
            extra.end(),
            {// Whole stacks, so that the suppression sees SDL's frames.
             std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                 "fast_unwind_on_malloc=0",
             "LSAN_OPTIONS=print_suppressions=0:suppressions=" + (dir_ / "lsan.supp").string()});
        if (with_display) {
            extra.push_back("DISPLAY=" + display_);
        }
        return environment(extra);
    }

    // Starts the sprite cutter in its window, in `cwd`, and waits until the window is shown.
    std::string start_window(const std::vector<std::string>& args, const fs::path& cwd,
                             const std::vector<std::string>& extra_env = {}) {
        std::vector<std::string> argv{SPRIVOX_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        app_pid_ = spawn(argv, window_environment(true, extra_env), cwd, dir_ / "app.out",
                         dir_ / "app.err");
        EXPECT_GT(app_pid_, 0);
        const auto found = xdotool({"search", "--sync", "--onlyvisible", "--name", "^sprivox"});
        const std::string id = found.substr(0, found.find('\n'));
        EXPECT_FALSE(id.empty()) << test::read_file(dir_ / "app.err");
        if (!id.empty()) {
            xdotool({"windowfocus", "--sync", id});
        }
        return id;
    }

    // Runs xdotool on the display and gives its standard output.
    std::string xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), xdotool_);
        const pid_t pid = spawn(args, environment({"DISPLAY=" + display_}), dir_.path(),
                                dir_ / "xdotool.out", dir_ / "xdotool.err");
        EXPECT_EQ(wait_for_exit(pid, 30s), 0) << test::read_file(dir_ / "xdotool.err");
        return test::read_file(dir_ / "xdotool.out");
    }

    void keys(const std::vector<std::string>& names) {
        std::vector<std::string> args{"key", "--delay", "40"};
        args.insert(args.end(), names.begin(), names.end());
        xdotool(args);
    }

    std::string title(const std::string& id) {
        std::string name = xdotool({"getwindowname", id});
        return name.substr(0, name.find('\n'));
    }

    int app_exit_status(std::chrono::milliseconds timeout = 30s) {
        const int status = wait_for_exit(app_pid_, timeout);
        app_pid_ = -1;
        return status;
    }

    std::optional<Capture> capture(const std::string& id) {
        const auto window = static_cast<::Window>(std::stoul(id));
        XWindowAttributes attributes{};
        if (x_.get_attributes(x_display_, window, &attributes) == 0) {
            return std::nullopt;
        }
        XImage* image = x_.get_image(x_display_, window, 0, 0, attributes.width, attributes.height,
                                     AllPlanes, ZPixmap);
        if (image == nullptr) {
            return std::nullopt;
        }
        Capture shot{attributes.width, attributes.height, {}};
        shot.rgb.reserve(static_cast<size_t>(shot.width) * shot.height);
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                shot.rgb.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
        return shot;
    }

    // The window's close button, as the desktop sends it.
    void close_window(const std::string& id) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = static_cast<::Window>(std::stoul(id));
        event.xclient.message_type = x_.intern_atom(x_display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(x_.intern_atom(x_display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        x_.send_event(x_display_, event.xclient.window, False, NoEventMask, &event);
        x_.flush(x_display_);
    }

    // Pixels where the window differs from the shot scaled by the whole factor the window's
    // size implies (-1: the size is no whole multiple), leaving out `skip` (display pixels).
    static long differences(const Capture& window, const test::ReadPng& shot, Rect skip = {}) {
        const int width = static_cast<int>(shot.width), height = static_cast<int>(shot.height);
        if (width == 0 || window.width % width != 0 ||
            window.height != window.width / width * height) {
            return -1;
        }
        const int scale = window.width / width;
        long wrong = 0;
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x) {
                const int sx = x / scale, sy = y / scale;
                if (!skip.holds(sx, sy) &&
                    window.at(x, y) != rgb_of(shot.palette[shot.at(sx, sy)])) {
                    ++wrong;
                }
            }
        }
        return wrong;
    }

    // Waits until the window shows the shot (at a whole scale), and gives that scale.
    int expect_window_shows(const std::string& id, const test::ReadPng& shot, Rect skip = {}) {
        long wrong = -2;
        std::optional<Capture> last;
        const bool shown = eventually([&] {
            last = capture(id);
            wrong = last ? differences(*last, shot, skip) : -2;
            return wrong == 0;
        });
        EXPECT_TRUE(shown) << "pixels differing: " << wrong << "; window "
                           << (last ? last->width : 0) << " x " << (last ? last->height : 0)
                           << ", shot " << shot.width << " x " << shot.height;
        return shown ? last->width / static_cast<int>(shot.width) : 0;
    }

    // Gives the window a size, as a user dragging its border does.
    void resize(const std::string& id, int width, int height) {
        xdotool({"windowsize", id, std::to_string(width), std::to_string(height)});
    }

    // The smallest rectangle holding every pixel of the window that is not black.
    static Rect lit_area(const Capture& window) {
        int left = window.width, top = window.height, right = -1, bottom = -1;
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x) {
                if (window.at(x, y) != 0) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
        }
        return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
    }

    // Display pixels whose middle, in the picture's `area` of the window, is not the shot's
    // colour: the sharp 4:3 scaling mixes colours only at the edges between display pixels.
    static long middles_differing(const Capture& window, const test::ReadPng& shot, Rect area) {
        const long width = static_cast<long>(shot.width), height = static_cast<long>(shot.height);
        long wrong = 0;
        for (long sy = 0; sy < height; ++sy) {
            for (long sx = 0; sx < width; ++sx) {
                const auto x = static_cast<int>(area.x + (2 * sx + 1) * area.width / (2 * width));
                const auto y = static_cast<int>(area.y + (2 * sy + 1) * area.height / (2 * height));
                wrong +=
                    window.at(x, y) != rgb_of(shot.palette[shot.at(static_cast<uint32_t>(sx),
                                                                   static_cast<uint32_t>(sy))]);
            }
        }
        return wrong;
    }

    // Waits until the window of width x height shows the shot at 4:3, as large as the window
    // holds and centred (a picture with no black at its borders shows its place), and gives
    // the picture's place.
    Rect expect_window_shows_at_4_3(const std::string& id, const test::ReadPng& shot, int width,
                                    int height) {
        std::optional<Capture> last;
        Rect area;
        long wrong = -1;
        const bool shown = eventually([&] {
            last = capture(id);
            if (!last || last->width != width || last->height != height) {
                return false;
            }
            area = lit_area(*last);
            const bool four_thirds = std::abs(area.width * 3 - area.height * 4) <= 4;
            const bool fills = area.width == width || area.height == height;
            const bool centred = std::abs(2 * area.x + area.width - width) <= 1 &&
                                 std::abs(2 * area.y + area.height - height) <= 1;
            wrong = middles_differing(*last, shot, area);
            return four_thirds && fills && centred && wrong == 0;
        });
        EXPECT_TRUE(shown) << "window " << (last ? last->width : 0) << " x "
                           << (last ? last->height : 0) << ", picture " << area.width << " x "
                           << area.height << " at " << area.x << ", " << area.y
                           << ", display pixels differing " << wrong;
        return area;
    }

    // The headless runner's run of `script` in cwd.
    test::RunResult headless(const std::string& script, const fs::path& cwd,
                             const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"--headless", "--keys", script};
        args.insert(args.end(), more.begin(), more.end());
        return test::run_executable(SPRIVOX_EXE, args, cwd);
    }

    test::TempDir dir_;
    XLibrary x_;
    ::Display* x_display_ = nullptr;
    std::string xdotool_;
    std::string display_;
    pid_t xvfb_pid_ = -1;
    pid_t app_pid_ = -1;
};

// The text cursor's two lines in the main screen's cell, as the state dump places it.
inline Rect cursor_lines(const fs::path& state_file) {
    int row = 0, column = 0;
    const std::string state = test::read_file(state_file);
    std::sscanf(state.c_str() + state.find("cursor"), "cursor %d %d", &row, &column);
    return {column * 8, row * 16 + 14, 8, 2};
}

} // namespace window_test
