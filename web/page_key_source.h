// The page as the machine's key source: while a program waits for a key the canvas shows the
// display, the text cursor blinks, the bell sounds and the keys pressed in the page reach the
// program as the BIOS's codes.
#pragma once

#include "pc/frame.h"
#include "pc/keyboard.h"
#include "web/page_display.h"

namespace web {

// The exit status of a program the page stopped (another program chosen, the page asked it
// to end), as the window reports one whose window was closed.
constexpr int EXIT_STOPPED = 129;

class PageKeySource : public pc::KeySource {
public:
    // Shows the display and waits until a key is pressed. A stop asked by the page ends the
    // program (pc::ProgramEnded, EXIT_STOPPED).
    void wait_for_key(pc::Machine& pc) override;
    // Shows the display and takes the keys of a short moment; without any the buffer stays
    // empty.
    void give_turn(pc::Machine& pc) override;
    void bell(pc::Machine& pc) override;

    // The display as the program left it, once it has ended.
    void show_last(const pc::Machine& pc);

private:
    void look_at(const pc::Machine& pc);
    void show();
    int until_blink_ms() const;
    void take(pc::Keyboard& keyboard, int key);

    PageDisplay display_;
    pc::Frame without_cursor_;
    pc::Frame with_cursor_;
    bool text_mode_ = false;
    double looked_ms_ = -1e9; // when the display was last rendered
};

} // namespace web
