// artport: PNG in and out of the sprite cutter's, the converter's and the font joiner's files,
// and the picture doctor; a plain command line on the real standard streams.
#include <iostream>

#include "artport/command_line.h"
#include "files/file_writer.h"

int main(int argc, char** argv) {
    files::ignore_file_size_signal();
    return artport::run_artport(argc, argv, std::cout, std::cerr);
}
