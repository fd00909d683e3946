// Running a planned build list, or saying what running it would do, with each line's messages
// after its number, in the order of the list.
#pragma once

#include <string>
#include <vector>

#include "artport/build/build_plan.h"
#include "artport/build/depfile.h"
#include "artport/command.h"

namespace artport {

struct BuildRequest {
    std::string list;
    unsigned workers = 1;
    bool dry_run = false;
};

// Runs each line that is not up to date (a line also runs when a line it waits for ran, so that
// its output is what a whole build gives), up to `workers` at once; a line that waits for one
// that failed is not run. Each line's report and errors go out through `output` when it and
// every line before it are done. Returns the worst of the lines' statuses.
int run_build_plan(const BuildPlan& plan, const BuildRequest& request, Output& output);

// The make-style rules of the plan's lines: their outputs, then their inputs (those optional
// ones that are there) and the list.
std::vector<DependencyRule> dependency_rules(const BuildPlan& plan, const std::string& list);

} // namespace artport
