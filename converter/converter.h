// The picture converter's entry.
#pragma once

#include "pc/machine.h"

namespace converter {

// Runs the converter on the machine; returns its exit status.
int run_imgconv(pc::Machine& pc);

} // namespace converter
