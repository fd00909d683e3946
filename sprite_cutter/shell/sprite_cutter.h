// The sprite cutter's entry, which its main.cpp and the web page start it through.
#pragma once

namespace pc {
class Machine;
}

namespace sprite_cutter {

// Runs the sprite cutter on the machine; returns its exit status (1: no memory for the
// sprite buffer).
int run_sprivox(pc::Machine& pc);

} // namespace sprite_cutter
