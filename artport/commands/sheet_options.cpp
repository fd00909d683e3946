/*
 * Reads numeric options for several commands; text that is no number and a number below the least
 * allowed fail with one shared message.
 */
#include "artport/commands/sheet_options.h"

namespace artport {

std::optional<int> whole_option(const Parsed& parsed, const std::string& name, int least,
                                int fallback, std::string& why) {
    if (!parsed.has(name)) {
        // The fallback is not held to least: unsheet passes 0 with a least of 1, so a count of 0
        // can only mean --count was not given.
        return fallback;
    }
    const auto number = number_of(parsed.value(name));
    if (!number || *number < least) {
        why = "--" + name + " " + parsed.value(name) + " is not a whole number of " +
              std::to_string(least) + " or more";
        return std::nullopt;
    }
    return number;
}

std::optional<int> gap_option(const Parsed& parsed, std::string& why) {
    return whole_option(parsed, "gap", 0, DEFAULT_SHEET_GAP, why);
}

} // namespace artport
