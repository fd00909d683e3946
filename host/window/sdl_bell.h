// The bell as a short tone through SDL's sound output; with no sound device it stays silent.
#pragma once

#include <cstdint>
#include <vector>

#include "host/window/sdl_library.h"

namespace host {

// The samples of one bell: a square wave at the pitch the PC's speaker is given for the bell,
// signed 16-bit, mono, with short ramps at both ends so it does not click.
std::vector<int16_t> bell_tone(int sample_rate);

class SdlBell {
public:
    // Opens the sound device if there is one; SDL's video must already be started.
    explicit SdlBell(const SdlLibrary& sdl);
    ~SdlBell();
    SdlBell(const SdlBell&) = delete;
    SdlBell& operator=(const SdlBell&) = delete;

    // Sounds one tone, unless tones are still waiting to be played (a burst of bells stays
    // short). Does nothing without a sound device.
    void ring();

private:
    SDL_AudioDeviceID open_device() const;

    const SdlLibrary& sdl_;
    SDL_AudioDeviceID device_ = 0;
    std::vector<int16_t> tone_;
};

} // namespace host
