// Runs a build's lines on a number of threads, each once the lines it waits for are done, and
// hands each back on the calling thread in the order of the list.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace artport {

// Calls run(i) for each line i, on up to `workers` threads at once, never before run(j) has
// returned for each j in waits_for[i] (which must hold no circle). Calls finished(i) on this
// thread for i = 0, 1, ... as soon as run(i) has returned, so what a line made can go out while
// later lines run; what run(i) stores is safe to read in finished(i) and in the runs that wait
// for line i.
void run_lines(const std::vector<std::vector<std::size_t>>& waits_for, unsigned workers,
               const std::function<void(std::size_t)>& run,
               const std::function<void(std::size_t)>& finished);

} // namespace artport
