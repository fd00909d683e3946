// The native way: a thread a job.
#include "artport/side_by_side.h"

#include <thread>
#include <vector>

namespace artport {

void run_side_by_side(std::span<const std::function<void()>> jobs,
                      const std::function<void()>& meanwhile) {
    std::vector<std::jthread> threads;
    threads.reserve(jobs.size());
    for (const std::function<void()>& job : jobs) {
        threads.emplace_back(job);
    }
    if (meanwhile) {
        meanwhile();
    }
} // each thread is joined here

} // namespace artport
