// The page's module has no threads (a page served without cross-origin isolation gets none):
// the jobs run in turn on the calling thread.
#include "artport/side_by_side.h"

namespace artport {

void run_side_by_side(std::span<const std::function<void()>> jobs,
                      const std::function<void()>& meanwhile) {
    for (const std::function<void()>& job : jobs) {
        job();
    }
    if (meanwhile) {
        meanwhile();
    }
}

} // namespace artport
