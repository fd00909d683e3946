// artport build: the lines of a build list that are not up to date, in parallel, and the
// dependency file that lets make and ninja call the build as one step.
#include <algorithm>
#include <span>
#include <string>
#include <thread>

#include "artport/build/build_plan.h"
#include "artport/build/build_run.h"
#include "artport/build/depfile.h"
#include "artport/command.h"
#include "artport/readers/input_file.h"
#include "files/file_writer.h"

namespace artport {

namespace {

// More lines at once than any machine has cores gains nothing.
constexpr int MOST_WORKERS = 1024;

unsigned cores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// The dependency file, written only when its text changes, so that it is touched no more than
// the outputs it lists.
int write_depfile(const std::string& name, const std::string& text, std::string& err) {
    const auto old = read_input(name, text.size() + 1);
    if (old && old.value().complete &&
        std::equal(old.value().bytes.begin(), old.value().bytes.end(), text.begin(), text.end())) {
        return 0;
    }
    const std::span<const uint8_t> pieces[] = {
        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())};
    if (const auto written = files::write_whole_file(name, pieces); !written) {
        err += "artport: " + write_error(name, written.error().error) + '\n';
        return 1;
    }
    return 0;
}

int depfile_of(const BuildPlan& plan, const std::string& list, const std::string& name,
               std::string& err) {
    const auto text = dependency_text(dependency_rules(plan, list));
    if (!text) {
        err += "artport: " + name + ": " + text.error() + '\n';
        return 1;
    }
    return write_depfile(name, text.value(), err);
}

} // namespace

int run_build(const Parsed& parsed, Output& output) {
    if (parsed.names.size() != 1) {
        return usage(output.err, "build needs one build list");
    }
    BuildRequest request{parsed.names[0], cores(), parsed.has("dry-run")};
    if (parsed.has("j")) {
        const auto workers = number_of(parsed.value("j"));
        if (!workers || *workers < 1 || *workers > MOST_WORKERS) {
            return usage(output.err, "-j " + parsed.value("j") +
                                         " is not a whole number from 1 to " +
                                         std::to_string(MOST_WORKERS));
        }
        request.workers = static_cast<unsigned>(*workers);
    }
    const auto plan = plan_build(request.list);
    if (!plan) {
        output.err += plan.error().messages;
        return plan.error().status;
    }
    const int status = run_build_plan(plan.value(), request, output);
    const std::string depfile = parsed.value("depfile");
    if (depfile.empty() || request.dry_run) {
        return status;
    }
    return std::max(status, depfile_of(plan.value(), request.list, depfile, output.err));
}

} // namespace artport
