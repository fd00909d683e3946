// A build list: artport command lines, one a line, as a shell would split them into words
// but without running a shell: blanks part the words, '"' quotes a word with blanks, and '#'
// at the start of a word begins a comment that runs to the end of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace artport {

struct ListLine {
    int number = 0; // the line of the list it stands on, from 1
    std::vector<std::string> words;
};

// The lines of the text that hold words, in their order; the first fault otherwise, naming its
// line ("3: a quote that is not closed").
common::Result<std::vector<ListLine>, std::string> split_list(std::string_view text);

// The words as a list line writes them: a word with blanks (or empty, or one that would start
// a comment) in quotes.
std::string list_line_text(const std::vector<std::string>& words);

} // namespace artport
