// The pace of a front end that shows the display while a program waits (the window, the web
// page): how the text cursor blinks and how often a polling program is looked at.
#pragma once

namespace host {

// The text cursor is on for this long and off for as long, as the adapter blinks it
// (16 frames of 70 a second for the whole period).
constexpr int BLINK_HALF_MS = 114;
// How long a program that polls the keyboard waits for keys each time.
constexpr int TURN_MS = 10;
// The longest wait when nothing blinks.
constexpr int IDLE_WAIT_MS = 250;
// How often the display of a program that polls the keyboard is rendered anew.
constexpr int LOOK_AGAIN_MS = 40;

} // namespace host
