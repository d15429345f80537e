// qvx7-run: the instrument without a window, driven by a scenario file in
// virtual time.

#include <iostream>

#include "host/headless/program.h"

int main(int argc, char **argv)
{
    return RunProgram(argc, argv, std::cin, std::cout, std::cerr);
}
