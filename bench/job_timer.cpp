// Times whole jobs from outside, start-up included: each command is started again and again,
// in turn with the others (A B C A B C ...) so that a drift of the machine's speed reaches all
// alike, and the wall time from start to exit and the peak memory the system counted for it
// (its largest process, pipelines included) are kept. Prints each command's median, fastest
// and slowest run and its peak memory, then the first command's time over each other's,
// taken round by round; or, with --over-first, what each other command takes beyond the first
// (the time round by round, and the peak memory), for start-up costs over an empty program.
//     job_timer RUNS WARMUP [--over-first] -- LABEL [>FILE] COMMAND [ARG...] -- LABEL ...
// The commands get an empty standard input, and their output goes nowhere, or with >FILE the
// standard output to FILE (for a tool that writes its result there). Exit status 1 when a
// command could not be started or failed.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Job {
    std::string label;
    std::string output_file; // empty: the standard output goes nowhere
    std::vector<char*> argv; // ends with nullptr
    std::vector<double> wall_ms;
    long peak_kb = 0;
    bool failed = false;
};

struct RunResult {
    double wall_ms = 0;
    long peak_kb = 0;
    bool ok = false;
};

// Starts the command with /dev/null as its three standard streams and waits for it.
RunResult run_once(const Job& job) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        const int output = job.output_file.empty()
                               ? null
                               : open(job.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null, 0);
        dup2(output, 1);
        dup2(null, 2);
        execvp(job.argv[0], job.argv.data());
        _exit(127);
    }
    RunResult result;
    if (child < 0) {
        return result;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return result;
    }
    const auto end = std::chrono::steady_clock::now();
    result.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
    result.peak_kb = usage.ru_maxrss; // the largest of the child and what it waited for
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Splits "LABEL COMMAND ARG... -- LABEL COMMAND ..." into jobs; false when one is incomplete.
bool parse_jobs(int argc, char** argv, int first, std::vector<Job>& jobs) {
    for (int i = first; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            jobs.emplace_back();
            continue;
        }
        if (jobs.empty()) {
            return false;
        }
        Job& job = jobs.back();
        if (job.label.empty()) {
            job.label = argv[i];
        } else if (job.argv.empty() && job.output_file.empty() && argv[i][0] == '>') {
            job.output_file = argv[i] + 1;
        } else {
            job.argv.push_back(argv[i]);
        }
    }
    for (Job& job : jobs) {
        if (job.argv.empty()) {
            return false;
        }
        job.argv.push_back(nullptr);
    }
    return !jobs.empty();
}

// One round: every job once, in order; a failed run marks its job.
void run_round(std::vector<Job>& jobs, bool counted) {
    for (Job& job : jobs) {
        const RunResult result = run_once(job);
        if (!result.ok) {
            job.failed = true;
        }
        if (counted) {
            job.wall_ms.push_back(result.wall_ms);
            job.peak_kb = std::max(job.peak_kb, result.peak_kb);
        }
    }
}

void print_report(const std::vector<Job>& jobs) {
    std::printf("  %-28s %10s %10s %10s %10s\n", "job", "median ms", "fastest", "slowest",
                "peak KB");
    for (const Job& job : jobs) {
        const auto [low, high] = std::minmax_element(job.wall_ms.begin(), job.wall_ms.end());
        std::printf("  %-28s %10.2f %10.2f %10.2f %10ld%s\n", job.label.c_str(),
                    median(job.wall_ms), *low, *high, job.peak_kb,
                    job.failed ? "  (a run failed)" : "");
    }
}

// Each job's time and peak memory beyond the first job's.
void print_over_first(const std::vector<Job>& jobs) {
    const Job& first = jobs.front();
    for (std::size_t k = 1; k < jobs.size(); ++k) {
        std::vector<double> more;
        for (std::size_t r = 0; r < first.wall_ms.size(); ++r) {
            more.push_back(jobs[k].wall_ms[r] - first.wall_ms[r]);
        }
        std::printf("  %s over %s: %+.2f ms (median of %zu rounds), %+ld KB peak\n",
                    jobs[k].label.c_str(), first.label.c_str(), median(more), more.size(),
                    jobs[k].peak_kb - first.peak_kb);
    }
}

// The first job's time over each other's, round by round, and its peak memory over theirs.
void print_ratios(const std::vector<Job>& jobs) {
    const Job& first = jobs.front();
    for (std::size_t k = 1; k < jobs.size(); ++k) {
        std::vector<double> ratios;
        for (std::size_t r = 0; r < first.wall_ms.size(); ++r) {
            ratios.push_back(first.wall_ms[r] / jobs[k].wall_ms[r]);
        }
        std::printf("  %s / %s: time %.2f (median of %zu rounds), peak memory %.2f\n",
                    first.label.c_str(), jobs[k].label.c_str(), median(ratios), ratios.size(),
                    static_cast<double>(first.peak_kb) / static_cast<double>(jobs[k].peak_kb));
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Job> jobs;
    const bool over_first = argc > 3 && std::strcmp(argv[3], "--over-first") == 0;
    if (argc < 5 || !parse_jobs(argc, argv, over_first ? 4 : 3, jobs)) {
        std::fprintf(stderr, "usage: job_timer RUNS WARMUP [--over-first] -- LABEL [>FILE] "
                             "COMMAND [ARG...] [-- ...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const int warmup = std::max(0, std::atoi(argv[2]));
    for (int r = 0; r < warmup + runs; ++r) {
        run_round(jobs, r >= warmup);
    }
    print_report(jobs);
    if (over_first) {
        print_over_first(jobs);
    } else {
        print_ratios(jobs);
    }
    for (const Job& job : jobs) {
        if (job.failed) {
            std::fprintf(stderr, "job_timer: %s failed in at least one run\n", job.label.c_str());
            return 1;
        }
    }
    return 0;
}
