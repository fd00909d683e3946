// A name with one number in it, written as printf writes one ("WALK%02d.spe"), for the
// commands that write a file for each of many pieces: the number is %d, optionally with the
// zero flag and a width (%3d, %03d), and "%%" stands for one "%".
#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace artport {

class NamePattern {
public:
    // The pattern the text is, or why it is none (it holds no number, more than one, or a
    // "%" that is neither %d, %Nd, %0Nd nor "%%").
    static common::Result<NamePattern, std::string> parse(std::string_view text);

    // The name with the number (0 or more) in its place: "WALK%02d.spe" gives "WALK07.spe" for 7
    // and "WALK123.spe" for 123 (a width is the least number of digits).
    std::string name_for(int number) const;

    // The largest width a pattern may ask for: wider names are no use on any file system.
    static constexpr int MAX_WIDTH = 32;

private:
    NamePattern() = default;

    std::string before_; // the text before the number, "%%" already taken as "%"
    std::string after_;  // and after it
    int width_ = 0;
    bool zero_fill_ = false;
};

} // namespace artport
