// File times through the DOS names the commands read and write.
#include "artport/build/up_to_date.h"

#include <sys/stat.h>

#include <vector>

#include "files/dos_names.h"

namespace artport {

namespace {

// Nothing comes back for every failed stat, not only an absent file, so the callers report a file
// they cannot reach as missing.
std::optional<timespec> modified_at(const std::string& name) {
    struct stat status {};
    if (::stat(files::resolve_dos_name(name).c_str(), &status) != 0) {
        return std::nullopt;
    }
    return status.st_mtim;
}

// Strictly older: equal times give false. Nanoseconds count only when the seconds tie, so 5 s 900
// ns is older than 6 s 100 ns.
bool older(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

struct Dated {
    std::string name;
    timespec time;
};

} // namespace

std::optional<std::string> reason_to_run(const FileRoles& roles, const std::string& list) {
    if (roles.outputs.empty()) {
        return std::string("it writes no file, so it always runs");
    }
    // One output is enough to compare: if the oldest is not older than a source, no other output
    // is.
    std::optional<Dated> oldest; // the oldest output
    for (const std::string& output : roles.outputs) {
        const auto time = modified_at(output);
        if (!time) {
            return output + " is missing";
        }
        if (!oldest || older(*time, oldest->time)) {
            oldest = Dated{output, *time};
        }
    }
    std::vector<std::string> sources = roles.inputs;
    sources.push_back(list);
    for (const std::string& source : sources) {
        const auto time = modified_at(source);
        if (!time) {
            return source + " is missing";
        }
        // The oldest output is set by now, since an empty outputs list and a missing output have
        // both returned above.
        if (older(oldest->time, *time)) {
            return oldest->name + " is older than " + source;
        }
    }
    for (const std::string& source : roles.optional_inputs) {
        // A failed stat here is passed over, where for a required input it is a reason to run.
        if (const auto time = modified_at(source); time && older(oldest->time, *time)) {
            return oldest->name + " is older than " + source;
        }
    }
    return std::nullopt;
}

} // namespace artport
