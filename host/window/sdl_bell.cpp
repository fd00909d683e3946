// The bell's tone and its sound device.
#include "host/window/sdl_bell.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "host/bell.h"

namespace host {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int RAMP_MS = 4;
constexpr int LEVEL = 6000; // of 32767: a beep, not a blast

// Runs `step` with the standard error stream sent to /dev/null. The sound libraries SDL tries
// write complaints of their own there on a machine without a sound device, and having no
// sound is no error for the bell.
template <typename Step> auto with_quiet_errors(Step step) {
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) {
        ::dup2(null, STDERR_FILENO);
    }
    const auto result = step();
    std::fflush(stderr);
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    if (null >= 0) {
        ::close(null);
    }
    return result;
}

} // namespace

std::vector<int16_t> bell_tone(int sample_rate) {
    const int count = sample_rate * BELL_LENGTH_MS / 1000;
    const int ramp = sample_rate * RAMP_MS / 1000;
    std::vector<int16_t> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Which half of the wave sample i falls in, in whole numbers to keep every cycle equal.
        const bool high = (static_cast<long long>(i) * 2 * BELL_PITCH_HZ / sample_rate) % 2 == 0;
        const int edge = std::min({i, count - 1 - i, ramp});
        const int level = ramp > 0 ? LEVEL * edge / ramp : LEVEL;
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(high ? level : -level);
    }
    return samples;
}

SdlBell::SdlBell(const SdlLibrary& sdl) : sdl_(sdl) {
    device_ = with_quiet_errors([this] { return open_device(); });
    if (device_ != 0) {
        tone_ = bell_tone(SAMPLE_RATE);
        sdl_.PauseAudioDevice(device_, 0);
    }
}

// The sound device, or 0 when the machine has none (the bell is then only counted).
SDL_AudioDeviceID SdlBell::open_device() const {
    if (sdl_.InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return 0;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    // SDL converts to what the device takes, so the tone is made once at this rate.
    const SDL_AudioDeviceID device = sdl_.OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        sdl_.QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

SdlBell::~SdlBell() {
    if (device_ != 0) {
        sdl_.CloseAudioDevice(device_);
        sdl_.QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlBell::ring() {
    if (device_ == 0 || sdl_.GetQueuedAudioSize(device_) > 0) {
        return;
    }
    sdl_.QueueAudio(device_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(int16_t)));
}

} // namespace host
