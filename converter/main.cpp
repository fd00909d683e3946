// IMGCONV, the picture converter, on the modelled PC.
#include "converter/converter.h"
#include "host/window/program_runner.h"

int main(int argc, char** argv) {
    return host::run_program(argc, argv, "imgconv", converter::run_imgconv);
}
