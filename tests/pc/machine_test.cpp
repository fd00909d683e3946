// The machine's own services between a program and its front end: a key waited for comes from
// the buffer first and from the front end only when the buffer is empty; with no front end the
// wait ends the program with a message; a poll gives the front end a turn only when no key is
// waiting; the bell is counted and passed on.
#include "pc/machine.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_machine.h"

namespace {

// A front end that gives the key it holds on each wait or turn, and notes what it was asked.
class Recorder : public pc::KeySource {
public:
    void wait_for_key(pc::Machine& pc) override {
        ++waits;
        pc.keyboard.push(next_key++);
    }
    void give_turn(pc::Machine&) override { ++turns; } // and adds nothing
    void bell(pc::Machine& pc) override { bells_seen.push_back(pc.bells()); }

    uint16_t next_key = 0x1E61;
    int waits = 0;
    int turns = 0;
    std::vector<unsigned> bells_seen;
};

TEST(Machine, AKeyComesFromTheBufferFirstAndFromTheFrontEndWhenItIsEmpty) {
    pc::Machine pc(test::fonts());
    Recorder front_end;
    pc.set_key_source(&front_end);
    pc.keyboard.push(0x011B);
    EXPECT_EQ(pc.wait_for_key(), 0x011B);
    EXPECT_EQ(front_end.waits, 0);
    EXPECT_EQ(pc.wait_for_key(), 0x1E61);
    EXPECT_EQ(pc.wait_for_key(), 0x1E62);
    EXPECT_EQ(front_end.waits, 2);
}

TEST(Machine, WithNoFrontEndAWaitEndsTheProgramWithAMessage) {
    pc::Machine pc(test::fonts());
    try {
        pc.wait_for_key();
        FAIL() << "the wait returned";
    } catch (const pc::ProgramEnded& ended) {
        EXPECT_EQ(ended.exit_status(), 2);
        EXPECT_EQ(ended.message(), "no key source: the program waits for a key");
    }
    EXPECT_FALSE(pc.key_waiting()) << "a poll needs no front end";
}

TEST(Machine, APollGivesTheFrontEndATurnOnlyWhenNoKeyIsWaiting) {
    pc::Machine pc(test::fonts());
    Recorder front_end;
    pc.set_key_source(&front_end);
    EXPECT_FALSE(pc.key_waiting());
    EXPECT_EQ(front_end.turns, 1);
    pc.keyboard.push(0x1C0D);
    EXPECT_TRUE(pc.key_waiting());
    EXPECT_EQ(front_end.turns, 1);
    EXPECT_EQ(front_end.waits, 0);
}

TEST(Machine, TheBellIsCountedAndPassedOnCountFirst) {
    pc::Machine pc(test::fonts());
    pc.ring_bell(); // with no front end: counted only
    Recorder front_end;
    pc.set_key_source(&front_end);
    pc.ring_bell();
    pc.ring_bell();
    EXPECT_EQ(pc.bells(), 3u);
    EXPECT_EQ(front_end.bells_seen, (std::vector<unsigned>{2, 3}));
}

} // namespace
