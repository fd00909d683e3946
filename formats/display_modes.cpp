// The lists of mode numbers in the messages.
#include "formats/display_modes.h"

namespace formats {

std::string number_list(std::span<const int> numbers) {
    std::string list;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            list += i + 1 == numbers.size() ? " or " : ", ";
        }
        list += std::to_string(numbers[i]);
    }
    return list;
}

std::string mode_numbers() {
    return mode_numbers([](const DisplayMode&) { return true; });
}

} // namespace formats
