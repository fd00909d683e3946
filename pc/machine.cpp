// The machine's own few services: the wait for a key, the input check and the bell.
#include "pc/machine.h"

namespace pc {

Machine::Machine(const RomFonts& fonts, MachineSettings settings)
    : memory(settings.memory_kb), fonts_(fonts) {}

uint16_t Machine::wait_for_key() {
    while (keyboard.empty()) {
        if (key_source_ == nullptr) {
            throw ProgramEnded(2, "no key source: the program waits for a key");
        }
        key_source_->wait_for_key(*this);
    }
    return keyboard.pop();
}

bool Machine::key_waiting() {
    if (keyboard.empty() && key_source_ != nullptr) {
        key_source_->give_turn(*this);
    }
    return !keyboard.empty();
}

void Machine::ring_bell() {
    ++bells_;
    if (key_source_ != nullptr) {
        key_source_->bell(*this);
    }
}

} // namespace pc
