// Running a program in the window: drawing while it waits, and its keys from SDL's events.
#include "host/window/window_keys.h"

#include <algorithm>
#include <cstdio>

#include "host/dumps.h"
#include "host/front_end_timing.h"
#include "host/window/host_keys.h"
#include "host/window/key_mapping.h"
#include "pc/machine.h"
#include "pc/render.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// How long the title tells what a host key did.
constexpr int NOTICE_MS = 2000;
// In the names of the screenshots as seen, beside the program's name, so that they count
// apart from the mode's own ones: sprivox-4x3-0001.png.
constexpr const char* AS_SEEN_SUFFIX = "-4x3";
// Between the title's parts; the window system takes the title as UTF-8.
constexpr const char* DASH = " \u2014 ";
constexpr const char* TIMES = " \u00D7 ";

bool is_modifier(SDL_Scancode scancode) {
    return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) ||
           scancode == SDL_SCANCODE_CAPSLOCK || scancode == SDL_SCANCODE_NUMLOCKCLEAR ||
           scancode == SDL_SCANCODE_SCROLLLOCK || scancode == SDL_SCANCODE_MODE;
}

bool loses_picture(Uint8 window_event) {
    return window_event == SDL_WINDOWEVENT_EXPOSED ||
           window_event == SDL_WINDOWEVENT_SIZE_CHANGED ||
           window_event == SDL_WINDOWEVENT_RESTORED || window_event == SDL_WINDOWEVENT_SHOWN;
}

} // namespace

std::string display_title(const std::string& program, const pc::ModeInfo& mode, int colours) {
    const bool text = mode.kind == pc::ModeKind::text;
    const std::string size =
        text ? std::to_string(mode.text_columns) + TIMES + std::to_string(mode.text_rows) + " text"
             : std::to_string(mode.width) + TIMES + std::to_string(mode.height);
    return program + DASH + "mode " + std::to_string(mode.mode) + ", " + size + ", " +
           std::to_string(colours) + " colours";
}

common::Result<std::unique_ptr<WindowKeySource>, std::string>
WindowKeySource::open(const std::string& program, const MachineOptions& options) {
    if (options.has_keys) {
        return common::fail(
            std::string("a key script (--keys, --keys-file) drives the headless runner: "
                        "add --headless, or leave the script out to type in the window"));
    }
    auto window = Window::open(program, options.scale, options.aspect);
    if (!window) {
        return common::fail(window.error());
    }
    std::unique_ptr<KeyRecord> record;
    if (!options.record_file.empty()) {
        auto created = KeyRecord::create(options.record_file);
        if (!created) {
            return common::fail(created.error());
        }
        record = std::move(created.value());
    }
    return std::unique_ptr<WindowKeySource>(
        new WindowKeySource(program, std::move(window.value()), std::move(record)));
}

WindowKeySource::WindowKeySource(std::string program, std::unique_ptr<Window> window,
                                 std::unique_ptr<KeyRecord> record)
    : program_(std::move(program)), window_(std::move(window)), record_(std::move(record)) {}

// While the program waits for a key its display cannot change, so it is rendered once (with
// and without the cursor) and only shown again when the cursor blinks or the desktop asks.
void WindowKeySource::wait_for_key(pc::Machine& pc) {
    look_at(pc);
    while (pc.keyboard.empty()) {
        show();
        end_if_closed(take_events(&pc.keyboard, until_blink_ms()));
    }
}

// A polling program may change its display between turns: it is looked at again, at a
// modest rate.
void WindowKeySource::give_turn(pc::Machine& pc) {
    if (Clock::now() - looked_ >= std::chrono::milliseconds(LOOK_AGAIN_MS)) {
        look_at(pc);
    }
    show();
    end_if_closed(take_events(&pc.keyboard, TURN_MS));
}

void WindowKeySource::bell(pc::Machine&) {
    window_->ring_bell();
}

void WindowKeySource::after_program(const pc::Machine& pc, int status) {
    if (status == 0 || closed_) {
        return;
    }
    look_at(pc);
    const std::string ending = DASH + std::string("ended with status ") + std::to_string(status) +
                               ": press a key or close the window";
    for (;;) {
        show(ending);
        const Events events = take_events(nullptr, until_blink_ms());
        if (events.closed || events.key_pressed) {
            return;
        }
    }
}

// Renders the display as it is now: in text modes once with the cursor, once without.
void WindowKeySource::look_at(const pc::Machine& pc) {
    text_mode_ = pc.video.info().kind == pc::ModeKind::text;
    without_cursor_ = render_frame(pc, pc::CursorShown::no);
    pc::ModeInfo mode = pc.video.info();
    mode.mode = pc.video.mode(); // the number the program set, of a mode described like another
    title_ = display_title(program_, mode, without_cursor_.palette_size);
    if (text_mode_) {
        with_cursor_ = render_frame(pc, pc::CursorShown::yes);
    }
    looked_ = Clock::now();
}

long long WindowKeySource::elapsed_ms() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
}

// The display last looked at, the cursor in its blink phase, under a title naming the
// program and the mode, and for a moment what a host key did.
void WindowKeySource::show(const std::string& ending) {
    const bool cursor_on = text_mode_ && (elapsed_ms() / BLINK_HALF_MS) % 2 == 0;
    const bool telling = !notice_.empty() && Clock::now() < notice_until_;
    window_->show(cursor_on ? with_cursor_ : without_cursor_,
                  title_ + (telling ? DASH + notice_ : std::string()) + ending);
}

// How long to wait for events before the cursor blinks again or the title's notice goes.
int WindowKeySource::until_blink_ms() const {
    int wait = IDLE_WAIT_MS;
    if (text_mode_) {
        wait = static_cast<int>(BLINK_HALF_MS - elapsed_ms() % BLINK_HALF_MS) + 1;
    }
    const auto notice_left = notice_until_ - Clock::now();
    if (!notice_.empty() && notice_left > Clock::duration::zero()) {
        const auto left_ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(notice_left).count() + 1;
        wait = static_cast<int>(std::min<long long>(wait, left_ms));
    }
    return wait;
}

// Waits up to timeout_ms for an event, then takes every event waiting. Keys go into the
// keyboard buffer when there is one (none after the program has ended).
WindowKeySource::Events WindowKeySource::take_events(pc::Keyboard* keyboard, int timeout_ms) {
    Events events;
    SDL_Event event;
    bool have = window_->sdl().WaitEventTimeout(&event, timeout_ms) != 0;
    while (have) {
        handle(event, keyboard, events);
        have = window_->sdl().PollEvent(&event) != 0;
    }
    return events;
}

void WindowKeySource::handle(const SDL_Event& event, pc::Keyboard* keyboard, Events& events) {
    switch (event.type) {
    case SDL_QUIT:
        events.closed = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            events.closed = true;
        } else if (loses_picture(event.window.event)) {
            window_->invalidate();
        }
        break;
    case SDL_KEYDOWN: {
        if (take_host_key(event.key)) {
            break;
        }
        const SDL_Keysym& key = event.key.keysym;
        const MappedKey mapped = map_key_press(key.sym, key.scancode, key.mod);
        // A key taken whole would type its character too (keypad digits, Alt+letters).
        drop_text_ = mapped.route != KeyRoute::text;
        events.key_pressed = events.key_pressed || !is_modifier(key.scancode);
        if (mapped.route == KeyRoute::bios_code) {
            give(keyboard, mapped.code);
        }
        break;
    }
    case SDL_KEYUP:
        drop_text_ = false;
        break;
    case SDL_TEXTINPUT:
        if (!drop_text_) {
            for (uint16_t key : map_text_input(event.text.text)) {
                give(keyboard, key);
            }
        }
        drop_text_ = false;
        break;
    default:
        break;
    }
}

// A host key does its work here and goes no further: not to the program, not to the record.
// Held down, it acts once.
bool WindowKeySource::take_host_key(const SDL_KeyboardEvent& key) {
    const HostKey host = host_key(key.keysym.sym, key.keysym.mod);
    if (host == HostKey::none) {
        return false;
    }
    drop_text_ = true;
    if (key.repeat != 0) {
        return true;
    }
    if (host == HostKey::fullscreen) {
        window_->toggle_fullscreen();
    } else if (host == HostKey::screenshot_as_seen) {
        write_screenshot(ShotView::four_thirds, program_ + AS_SEEN_SUFFIX);
    } else {
        write_screenshot(ShotView::mode_pixels, program_);
    }
    return true;
}

// The display as `shot` (or `shot43`) writes it, in the working folder under the next free
// name beginning with `prefix`.
void WindowKeySource::write_screenshot(ShotView view, const std::string& prefix) {
    const auto written = write_next_shot(without_cursor_, prefix, view);
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), written.error().c_str());
        tell(written.error());
        return;
    }
    tell("screenshot " + written.value() + " written");
}

void WindowKeySource::tell(const std::string& notice) {
    notice_ = notice;
    notice_until_ = Clock::now() + std::chrono::milliseconds(NOTICE_MS);
}

void WindowKeySource::give(pc::Keyboard* keyboard, uint16_t key) {
    if (keyboard == nullptr) {
        return;
    }
    keyboard->push(key);
    if (record_) {
        report(record_->add(key));
    }
}

// The record's first failed write, on the standard error; the program runs on unrecorded.
void WindowKeySource::report(const common::Result<void, std::string>& written) const {
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), written.error().c_str());
    }
}

bool WindowKeySource::record_failed() const {
    return record_ && record_->failed();
}

void WindowKeySource::end_if_closed(const Events& events) {
    if (!events.closed) {
        return;
    }
    closed_ = true;
    if (record_) {
        report(record_->note("the window was closed here"));
    }
    throw pc::ProgramEnded(EXIT_WINDOW_CLOSED, "");
}

} // namespace host
