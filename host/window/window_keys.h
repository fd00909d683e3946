// The window as the machine's key source: while a program waits for a key the window shows
// the display, blinks the text cursor, sounds the bell and turns the keys pressed into the
// BIOS's codes (and, with --record, into a key script).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "host/dumps.h"
#include "host/options.h"
#include "host/window/window.h"
#include "host/window/window_record.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace host {

// The window's title for a display: the program, the mode, its size and its colours, as in
// "sprivox — mode 16, 640 × 350, 16 colours" (text modes: "80 × 25 text").
std::string display_title(const std::string& program, const pc::ModeInfo& mode, int colours);

// The exit status of a program whose window was closed, as a shell reports a command whose
// terminal went away (128 + SIGHUP).
constexpr int EXIT_WINDOW_CLOSED = 129;

class WindowKeySource : public pc::KeySource {
public:
    // Opens the window (and the key record the options name). The error text says what is
    // missing: a display, SDL, or a writable record file.
    static common::Result<std::unique_ptr<WindowKeySource>, std::string>
    open(const std::string& program, const MachineOptions& options);

    // Shows the display and waits for events until a key is pressed. The window closed ends
    // the program (pc::ProgramEnded, EXIT_WINDOW_CLOSED).
    void wait_for_key(pc::Machine& pc) override;
    // Shows the display and takes the events of a short moment; keys pressed go into the
    // buffer, and without any the buffer stays empty.
    void give_turn(pc::Machine& pc) override;
    // A short tone (nothing without a sound device).
    void bell(pc::Machine& pc) override;

    // After the program has ended with `status`: unless it is 0 or the window was closed, the
    // display stays as the program left it, the title saying how it ended, until a key is
    // pressed or the window is closed.
    void after_program(const pc::Machine& pc, int status);

    // True when a write of the key record failed (reported then on the standard error): the
    // record misses keys, and the run ends with status 2.
    bool record_failed() const;

private:
    struct Events {
        bool closed = false;
        bool key_pressed = false; // any key but a modifier alone
    };

    WindowKeySource(std::string program, std::unique_ptr<Window> window,
                    std::unique_ptr<KeyRecord> record);
    void look_at(const pc::Machine& pc);
    void show(const std::string& ending = "");
    long long elapsed_ms() const;
    int until_blink_ms() const;
    Events take_events(pc::Keyboard* keyboard, int timeout_ms);
    void handle(const SDL_Event& event, pc::Keyboard* keyboard, Events& events);
    bool take_host_key(const SDL_KeyboardEvent& key);
    void write_screenshot(ShotView view, const std::string& prefix);
    void tell(const std::string& notice);
    void give(pc::Keyboard* keyboard, uint16_t key);
    void report(const common::Result<void, std::string>& written) const;
    void end_if_closed(const Events& events);

    std::string program_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<KeyRecord> record_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    // The display as last rendered.
    std::chrono::steady_clock::time_point looked_{};
    pc::Frame without_cursor_;
    pc::Frame with_cursor_;
    bool text_mode_ = false;
    std::string title_; // the display's title, as display_title gives it
    // What the title says for a moment after a host key, and until when.
    std::string notice_;
    std::chrono::steady_clock::time_point notice_until_{};
    bool drop_text_ = false; // the key pressed was taken whole: the text it types is not wanted
    bool closed_ = false;
};

} // namespace host
