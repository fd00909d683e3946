// The lines as a graph: an edge from each line to the lines that wait for it, sorted so that no
// line comes before one it waits for; what cannot be sorted holds a circle, found by walking
// back from a line that is left.
#include "artport/build/line_order.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "files/dos_names.h"

namespace artport {

namespace {

// Why line `to` waits for line `from`: the file that joins them.
struct Wait {
    std::size_t from;
    std::string file;
    bool both_write; // both write it, rather than `to` reading what `from` writes
};

// Each line's waits, at most one for each line it waits for.
std::vector<std::vector<Wait>> waits_of(const std::vector<LineFiles>& lines) {
    std::map<std::string, std::vector<std::size_t>> writers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const NamedFile& file : lines[i].writes) {
            writers[file.key].push_back(i);
        }
    }
    std::vector<std::vector<Wait>> waits(lines.size());
    const auto add = [&](std::size_t to, std::size_t from, const NamedFile& file, bool both) {
        const bool known = std::any_of(waits[to].begin(), waits[to].end(),
                                       [&](const Wait& wait) { return wait.from == from; });
        if (!known) {
            waits[to].push_back({from, file.name, both});
        }
    };
    for (std::size_t to = 0; to < lines.size(); ++to) {
        for (const NamedFile& file : lines[to].reads) {
            for (const std::size_t from : writers[file.key]) {
                add(to, from, file, false);
            }
        }
        for (const NamedFile& file : lines[to].writes) {
            for (const std::size_t from : writers[file.key]) {
                if (from < to) {
                    add(to, from, file, true);
                }
            }
        }
    }
    return waits;
}

std::string join_numbers(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        text += (i == 0                    ? ""
                 : i + 1 == numbers.size() ? " and "
                                           : ", ") +
                std::to_string(numbers[i]);
    }
    return text;
}

// The circle through the lines left unsorted, each of which waits for another of them.
std::string circle_message(const std::vector<LineFiles>& lines,
                           const std::vector<std::vector<Wait>>& waits,
                           const std::vector<bool>& left) {
    std::size_t at =
        static_cast<std::size_t>(std::find(left.begin(), left.end(), true) - left.begin());
    std::vector<std::size_t> path;
    std::vector<std::optional<std::size_t>> place(lines.size());
    std::vector<const Wait*> via(lines.size());
    while (!place[at]) {
        place[at] = path.size();
        path.push_back(at);
        const Wait& wait = *std::find_if(waits[at].begin(), waits[at].end(),
                                         [&](const Wait& w) { return left[w.from]; });
        via[at] = &wait;
        at = wait.from;
    }
    std::vector<std::size_t> circle(path.begin() + static_cast<long>(*place[at]), path.end());
    // Told from its lowest line, each line then the one it waits for.
    std::rotate(circle.begin(),
                std::min_element(circle.begin(), circle.end(),
                                 [&](std::size_t a, std::size_t b) {
                                     return lines[a].number < lines[b].number;
                                 }),
                circle.end());
    if (circle.size() == 1) {
        const Wait& wait = *via[circle[0]];
        return "line " + std::to_string(lines[circle[0]].number) + " reads " + wait.file +
               ", which it writes itself";
    }
    std::vector<int> numbers;
    std::string joins;
    for (const std::size_t line : circle) {
        numbers.push_back(lines[line].number);
        const Wait& wait = *via[line];
        joins += (joins.empty() ? "" : "; ") + std::string("line ") +
                 std::to_string(lines[line].number) + (wait.both_write ? " writes " : " reads ") +
                 wait.file + ", which line " + std::to_string(lines[wait.from].number) + " writes";
    }
    std::sort(numbers.begin(), numbers.end());
    return "lines " + join_numbers(numbers) + " wait for each other in a circle: " + joins;
}

} // namespace

std::string file_key(const std::string& name) {
    std::string key =
        std::filesystem::path(files::resolve_dos_name(name)).lexically_normal().string();
    for (char& c : key) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

common::Result<LineOrder, std::string> order_lines(const std::vector<LineFiles>& lines) {
    const std::vector<std::vector<Wait>> waits = waits_of(lines);
    LineOrder result;
    std::vector<std::vector<std::size_t>> waited_by(lines.size());
    std::vector<std::size_t> count(lines.size());
    result.waits_for.assign(lines.size(), {});
    for (std::size_t to = 0; to < lines.size(); ++to) {
        for (const Wait& wait : waits[to]) {
            waited_by[wait.from].push_back(to);
            result.waits_for[to].push_back(wait.from);
        }
        count[to] = waits[to].size();
    }
    // Kahn's sort, the lowest line first of those free to go, so the order follows the list.
    std::set<std::size_t> free;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (count[i] == 0) {
            free.insert(i);
        }
    }
    while (!free.empty()) {
        const std::size_t line = *free.begin();
        free.erase(free.begin());
        result.order.push_back(line);
        for (const std::size_t next : waited_by[line]) {
            if (--count[next] == 0) {
                free.insert(next);
            }
        }
    }
    if (result.order.size() < lines.size()) {
        std::vector<bool> left(lines.size(), true);
        for (const std::size_t line : result.order) {
            left[line] = false;
        }
        return common::fail(circle_message(lines, waits, left));
    }
    return result;
}

} // namespace artport
