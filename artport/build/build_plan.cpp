// Reads the list through the file layer and takes every line apart before any runs: the
// table's parser uses getopt's scan, which is the whole process's, so it runs on this thread
// only, and a list with a line that makes no sense runs none of its lines.
#include "artport/build/build_plan.h"

#include "artport/build/build_list.h"
#include "artport/readers/input_file.h"

namespace artport {

namespace {

// A list longer than any that lists a game's art is refused rather than read.
constexpr std::size_t LIST_LIMIT = 16u << 20;

// The folder part of the list's name, separator kept ("art/" of "art/build.list").
std::string folder_of(const std::string& list) {
    const std::size_t end = list.find_last_of("/\\");
    return end == std::string::npos ? std::string() : list.substr(0, end + 1);
}

// A name as the list's folder has it; a name from the root stays as it is.
Place in_folder(const std::string& folder) {
    return [folder](const std::string& name) {
        return !name.empty() && (name[0] == '/' || name[0] == '\\') ? name : folder + name;
    };
}

std::string line_message(const std::string& list, int number, const std::string& why) {
    return list + ":" + std::to_string(number) + ": " + why + '\n';
}

std::vector<NamedFile> named(const std::vector<std::string>& names) {
    std::vector<NamedFile> files;
    for (const std::string& name : names) {
        files.push_back({file_key(name), name});
    }
    return files;
}

LineFiles line_files(const PlannedLine& line) {
    LineFiles files{line.number, named(line.files.inputs), named(line.files.outputs)};
    for (NamedFile& file : named(line.files.optional_inputs)) {
        files.reads.push_back(std::move(file));
    }
    return files;
}

} // namespace

common::Result<BuildPlan, PlanFault> plan_build(const std::string& list) {
    const auto file = read_input(list, LIST_LIMIT);
    if (!file) {
        return common::fail(PlanFault{"artport: " + file.error() + '\n', 1});
    }
    if (!file.value().complete) {
        return common::fail(PlanFault{"artport: " + list + ": longer than the " +
                                          std::to_string(LIST_LIMIT >> 20) +
                                          " MiB a build list may be\n",
                                      1});
    }
    const auto& bytes = file.value().bytes;
    auto split =
        split_list(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!split) {
        return common::fail(PlanFault{"artport: " + list + ":" + split.error() + '\n'});
    }
    BuildPlan plan;
    std::string faults;
    const Place place = in_folder(folder_of(list));
    for (const ListLine& line : split.value()) {
        auto prepared = prepare_command(line.words);
        if (!prepared) {
            faults += line_message("artport: " + list, line.number, prepared.error());
            continue;
        }
        if (prepared.value().files == nullptr) {
            faults += line_message("artport: " + list, line.number,
                                   "a build list cannot run " + line.words[0]);
            continue;
        }
        PlannedLine planned{
            line.number, list_line_text(line.words), std::move(prepared.value()), {}};
        planned.command.files(planned.command.parsed, place, planned.files);
        plan.lines.push_back(std::move(planned));
    }
    if (!faults.empty()) {
        return common::fail(PlanFault{faults});
    }
    std::vector<LineFiles> files;
    for (const PlannedLine& line : plan.lines) {
        files.push_back(line_files(line));
    }
    auto order = order_lines(files);
    if (!order) {
        return common::fail(PlanFault{"artport: " + list + ": " + order.error() + '\n'});
    }
    plan.order = std::move(order.value());
    return plan;
}

} // namespace artport
