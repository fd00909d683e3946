// KERNWELD: the font joiner's program entry, reporting on the real standard output.
#include <iostream>

#include "font_joiner/font_joiner.h"

int main(int argc, char** argv) {
    return font_joiner::run_kernweld(argc, argv, std::cout);
}
