// A build list read and taken apart: each line's command ready to run, its file words in the
// list's folder, what it reads and writes, and the order the lines must keep.
#pragma once

#include <string>
#include <vector>

#include "artport/build/line_order.h"
#include "artport/command.h"
#include "common/result.h"

namespace artport {

struct PlannedLine {
    int number = 0;
    std::string text; // the line's words as the list has them
    PreparedCommand command;
    FileRoles files;
};

struct BuildPlan {
    std::vector<PlannedLine> lines;
    LineOrder order;
};

// Why a list cannot be built: the messages, and the status (1 the list cannot be read, 2 it
// does not make sense).
struct PlanFault {
    std::string messages;
    int status = 2;
};

// The plan of the list `list`; every line that does not make sense is named, and none runs.
common::Result<BuildPlan, PlanFault> plan_build(const std::string& list);

} // namespace artport
