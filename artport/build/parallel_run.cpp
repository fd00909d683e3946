// One lock over the whole schedule: the lines free to run (the lowest first), the count of
// lines each still waits for, and which are done; the threads take lines from it, run them
// without it, and mark them done under it.
#include "artport/build/parallel_run.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>

#include "artport/side_by_side.h"

namespace artport {

namespace {

class Schedule {
public:
    explicit Schedule(const std::vector<std::vector<std::size_t>>& waits_for)
        : left_(waits_for.size()), waited_by_(waits_for.size()), done_(waits_for.size()) {
        for (std::size_t line = 0; line < waits_for.size(); ++line) {
            left_[line] = waits_for[line].size();
            for (const std::size_t before : waits_for[line]) {
                waited_by_[before].push_back(line);
            }
            if (left_[line] == 0) {
                free_.insert(line);
            }
        }
    }

    // The next line to run, or none when every line has been taken.
    std::optional<std::size_t> take() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !free_.empty() || taken_ == done_.size(); });
        if (free_.empty()) {
            return std::nullopt;
        }
        const std::size_t line = *free_.begin();
        free_.erase(free_.begin());
        ++taken_;
        return line;
    }

    void finish(std::size_t line) {
        {
            const std::lock_guard lock(mutex_);
            done_[line] = true;
            for (const std::size_t next : waited_by_[line]) {
                if (--left_[next] == 0) {
                    free_.insert(next);
                }
            }
        }
        changed_.notify_all();
    }

    void wait_for(std::size_t line) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return static_cast<bool>(done_[line]); });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::size_t> left_;
    std::vector<std::vector<std::size_t>> waited_by_;
    std::vector<char> done_;
    std::set<std::size_t> free_;
    std::size_t taken_ = 0;
};

} // namespace

void run_lines(const std::vector<std::vector<std::size_t>>& waits_for, unsigned workers,
               const std::function<void(std::size_t)>& run,
               const std::function<void(std::size_t)>& finished) {
    Schedule schedule(waits_for);
    const std::size_t count = std::min<std::size_t>(std::max(workers, 1u), waits_for.size());
    // A worker takes lines until none is left. Run one after another, the first takes them all:
    // a line it cannot take yet waits only for lines it has taken already, there being no circle.
    const std::vector<std::function<void()>> worker_jobs(count, [&] {
        while (const auto line = schedule.take()) {
            run(*line);
            schedule.finish(*line);
        }
    });
    run_side_by_side(worker_jobs, [&] {
        for (std::size_t line = 0; line < waits_for.size(); ++line) {
            schedule.wait_for(line);
            finished(line);
        }
    });
}

} // namespace artport
