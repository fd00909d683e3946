// Each line runs in this process, on a thread of its own, with its report and errors caught in
// strings of its own: its file words are already in the list's folder, so no line needs the
// working folder changed, and the table's parser, which is not safe on two threads, has done
// its work before the first line runs.
#include "artport/build/build_run.h"

#include <optional>
#include <sys/stat.h>

#include "artport/build/parallel_run.h"
#include "artport/build/up_to_date.h"
#include "files/dos_names.h"

namespace artport {

namespace {

struct LineResult {
    bool ran = false;
    int status = 0;
    std::string out;
    std::string err;
};

// Each line of the text after the prefix.
std::string prefixed(const std::string& text, const std::string& prefix) {
    std::string lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        lines += prefix + text.substr(start, stop - start) + '\n';
        start = stop + 1;
    }
    return lines;
}

std::string line_prefix(const std::string& list, const PlannedLine& line) {
    return list + ":" + std::to_string(line.number) + ": ";
}

// Why the line runs: a line it waits for ran, or its files say so; nothing when it is up to date.
std::optional<std::string> why_run(const BuildPlan& plan, std::size_t line,
                                   const std::vector<LineResult>& results,
                                   const std::string& list) {
    for (const std::size_t before : plan.order.waits_for[line]) {
        if (results[before].ran) {
            return "line " + std::to_string(plan.lines[before].number) + " runs before it";
        }
    }
    return reason_to_run(plan.lines[line].files, list);
}

// The line run (or left as it is), its messages kept in its result.
void run_line(const BuildPlan& plan, std::size_t line, std::vector<LineResult>& results,
              const std::string& list) {
    LineResult& result = results[line];
    const PlannedLine& planned = plan.lines[line];
    for (const std::size_t before : plan.order.waits_for[line]) {
        if (results[before].status != 0) {
            result.status = 1;
            result.err = "not run: line " + std::to_string(plan.lines[before].number) +
                         ", which it waits for, failed\n";
            return;
        }
    }
    const auto why = why_run(plan, line, results, list);
    if (!why) {
        return;
    }
    result.ran = true;
    result.out = planned.text + " (" + *why + ")\n";
    const std::function<void()> no_pass_on;
    Output output{result.out, result.err, no_pass_on};
    result.status = planned.command.run(planned.command.parsed, output);
}

// Says of each line, in the list's order, whether it would run and why.
int dry_run(const BuildPlan& plan, const std::string& list, std::string& out) {
    std::vector<LineResult> results(plan.lines.size());
    for (const std::size_t line : plan.order.order) {
        const auto why = why_run(plan, line, results, list);
        results[line].ran = why.has_value();
        results[line].out =
            why ? "would run: " + plan.lines[line].text + " (" + *why + ")\n" : "up to date\n";
    }
    std::size_t would = 0;
    for (std::size_t line = 0; line < plan.lines.size(); ++line) {
        out += prefixed(results[line].out, line_prefix(list, plan.lines[line]));
        would += results[line].ran ? 1 : 0;
    }
    out += list + ": " + std::to_string(would) + " of " + std::to_string(plan.lines.size()) +
           " lines would run\n";
    return 0;
}

bool exists(const std::string& name) {
    struct stat status {};
    return ::stat(files::resolve_dos_name(name).c_str(), &status) == 0;
}

} // namespace

int run_build_plan(const BuildPlan& plan, const BuildRequest& request, Output& output) {
    if (request.dry_run) {
        return dry_run(plan, request.list, output.out);
    }
    std::vector<LineResult> results(plan.lines.size());
    int worst = 0;
    std::size_t ran = 0;
    run_lines(
        plan.order.waits_for, request.workers,
        [&](std::size_t line) { run_line(plan, line, results, request.list); },
        [&](std::size_t line) {
            const std::string prefix = line_prefix(request.list, plan.lines[line]);
            output.out += prefixed(results[line].out, prefix);
            output.err += prefixed(results[line].err, prefix);
            worst = std::max(worst, results[line].status);
            ran += results[line].ran ? 1 : 0;
            if (output.file_done) {
                output.file_done();
            }
        });
    output.out += request.list + ": " + std::to_string(ran) + " of " +
                  std::to_string(plan.lines.size()) + " lines ran\n";
    return worst;
}

std::vector<DependencyRule> dependency_rules(const BuildPlan& plan, const std::string& list) {
    std::vector<DependencyRule> rules;
    const auto host = [](const std::string& name) { return files::resolve_dos_name(name); };
    for (const PlannedLine& line : plan.lines) {
        DependencyRule rule;
        for (const std::string& name : line.files.outputs) {
            rule.targets.push_back(host(name));
        }
        for (const std::string& name : line.files.inputs) {
            rule.prerequisites.push_back(host(name));
        }
        for (const std::string& name : line.files.optional_inputs) {
            if (exists(name)) {
                rule.prerequisites.push_back(host(name));
            }
        }
        rule.prerequisites.push_back(host(list));
        rules.push_back(std::move(rule));
    }
    return rules;
}

} // namespace artport
