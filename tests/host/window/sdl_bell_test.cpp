// The bell's tone: the PC speaker's pitch for the bell, a short length, and no click at
// either end.
#include "host/window/sdl_bell.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(WindowBell, ToneIsAShortSquareWaveAtTheBellPitch) {
    for (int rate : {22050, 44100, 48000}) {
        const auto tone = host::bell_tone(rate);
        const double seconds = static_cast<double>(tone.size()) / rate;
        EXPECT_GT(seconds, 0.05) << rate;
        EXPECT_LT(seconds, 0.5) << rate;
        int sign_changes = 0;
        for (size_t i = 1; i < tone.size(); ++i) {
            sign_changes += (tone[i - 1] < 0) != (tone[i] < 0) ? 1 : 0;
        }
        const double pitch_hz = sign_changes / 2.0 / seconds;
        EXPECT_NEAR(pitch_hz, 896.0, 10.0) << rate;
        // Starts and ends at silence, and is loud in the middle.
        EXPECT_LE(std::abs(tone.front()), 100) << rate;
        EXPECT_LE(std::abs(tone.back()), 100) << rate;
        EXPECT_GT(std::abs(tone[tone.size() / 2]), 1000) << rate;
    }
}

} // namespace
