// KERNWELD: the font joiner's program entry, reporting on the real standard output.
#include <iostream>

#include "files/file_writer.h"
#include "font_joiner/font_joiner.h"

int main(int argc, char** argv) {
    files::ignore_file_size_signal();
    return font_joiner::run_kernweld(argc, argv, std::cout);
}
