// IMGCONV, the picture converter, on the modelled PC.
#include "converter/converter.h"
#include "pc/host/program_runner.h"

int main(int argc, char** argv) {
    return pc::host::run_program(argc, argv, "imgconv", converter::run_imgconv);
}
