// The bell's tone, as the PC's speaker sounds it: the window and the page both play it.
#pragma once

namespace host {

constexpr int BELL_PITCH_HZ = 896; // the PC timer's 1.19318 MHz divided by 533h
constexpr int BELL_LENGTH_MS = 150;

} // namespace host
