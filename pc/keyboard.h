// The BIOS keyboard buffer: key events as the BIOS stores them (scan code in the high byte,
// character code in the low byte), filled by the front end when a program waits.
#pragma once

#include <cstdint>
#include <deque>

namespace pc {

class Machine;

// A front end that hands keys to the machine. It is asked only when the buffer is empty.
class KeySource {
public:
    virtual ~KeySource() = default;
    // Puts at least one key into the buffer, or ends the program by throwing ProgramEnded.
    virtual void wait_for_key(Machine& pc) = 0;
    // A program polls and no key is waiting: the front end may add keys, or leave the buffer
    // empty after a short pause (so polling loops neither spin nor hang).
    virtual void give_turn(Machine& pc) { wait_for_key(pc); }
    // The bell sounded (the count is kept by the machine).
    virtual void bell(Machine&) {}
};

class Keyboard {
public:
    void push(uint16_t key) { buffer_.push_back(key); }
    bool empty() const { return buffer_.empty(); }
    uint16_t pop() {
        const uint16_t key = buffer_.front();
        buffer_.pop_front();
        return key;
    }
    void clear() { buffer_.clear(); }

private:
    std::deque<uint16_t> buffer_;
};

} // namespace pc
