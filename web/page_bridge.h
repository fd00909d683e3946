// The page's side of the programs: the few calls the C++ host makes into the page's script
// (web/page.js keeps the hooks on the module as `page`), each a plain function here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace web {

// What next_key gives besides a key code (key codes are never 0 or negative).
constexpr int NO_KEY = 0;          // the time ran out, or the canvas changed size
constexpr int STOP_REQUESTED = -1; // the page asks the program to end

// The canvas's size in device pixels (at least 1 x 1).
std::pair<int, int> canvas_size();

// Puts width x height pixels (8-bit R, G, B, A in memory order) onto the canvas.
void put_picture(const uint32_t* pixels, int width, int height);

// Waits, without blocking the page, up to `timeout_ms` for the next key pressed in the page
// (the BIOS code), or for a request to stop; the program's state is kept meanwhile.
int next_key(int timeout_ms);

// A short tone.
void sound_bell();

// Milliseconds since the page started, for the cursor's blink.
double now_ms();

} // namespace web
