// Running a program in the page: drawing while it waits, and its keys from the page.
#include "web/page_key_source.h"

#include "host/front_end_timing.h"
#include "pc/machine.h"
#include "pc/render.h"
#include "web/page_bridge.h"

namespace web {

using host::BLINK_HALF_MS;
using host::IDLE_WAIT_MS;
using host::LOOK_AGAIN_MS;
using host::TURN_MS;

// While the program waits its display cannot change: it is rendered once (with and without
// the cursor) and drawn again when the cursor blinks or the canvas changes size.
void PageKeySource::wait_for_key(pc::Machine& pc) {
    look_at(pc);
    while (pc.keyboard.empty()) {
        show();
        take(pc.keyboard, next_key(until_blink_ms()));
    }
}

// A polling program may change its display between turns: it is looked at again, at a
// modest rate.
void PageKeySource::give_turn(pc::Machine& pc) {
    if (now_ms() - looked_ms_ >= LOOK_AGAIN_MS) {
        look_at(pc);
    }
    show();
    take(pc.keyboard, next_key(TURN_MS));
}

void PageKeySource::bell(pc::Machine&) {
    sound_bell();
}

void PageKeySource::show_last(const pc::Machine& pc) {
    look_at(pc);
    display_.show(without_cursor_);
}

void PageKeySource::look_at(const pc::Machine& pc) {
    text_mode_ = pc.video.info().kind == pc::ModeKind::text;
    without_cursor_ = render_frame(pc, pc::CursorShown::no);
    if (text_mode_) {
        with_cursor_ = render_frame(pc, pc::CursorShown::yes);
    }
    looked_ms_ = now_ms();
}

void PageKeySource::show() {
    const bool cursor_on = text_mode_ && static_cast<long long>(now_ms() / BLINK_HALF_MS) % 2 == 0;
    display_.show(cursor_on ? with_cursor_ : without_cursor_);
}

int PageKeySource::until_blink_ms() const {
    if (!text_mode_) {
        return IDLE_WAIT_MS;
    }
    const auto elapsed = static_cast<long long>(now_ms());
    return static_cast<int>(BLINK_HALF_MS - elapsed % BLINK_HALF_MS) + 1;
}

void PageKeySource::take(pc::Keyboard& keyboard, int key) {
    if (key == STOP_REQUESTED) {
        throw pc::ProgramEnded(EXIT_STOPPED, "stopped from the page");
    }
    if (key != NO_KEY) {
        keyboard.push(static_cast<uint16_t>(key));
    }
}

} // namespace web
