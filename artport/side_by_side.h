// Work that may run side by side: natively each job on a thread of its own; where the program
// has no threads (the web page's module) one after another on the calling thread, which the
// page's build links in place of side_by_side.cpp.
#pragma once

#include <functional>
#include <span>

namespace artport {

// Runs every job and `meanwhile` (when set), the jobs side by side on threads of their own and
// `meanwhile` on the calling thread as they run, and returns once all of them have returned.
// Without threads the jobs run in their order first, then `meanwhile`: a job must then never
// wait for `meanwhile`, nor for a later job.
void run_side_by_side(std::span<const std::function<void()>> jobs,
                      const std::function<void()>& meanwhile = {});

} // namespace artport
