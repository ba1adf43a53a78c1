/*
 * Exits with whatever runCloudbreaker returns for the command line.
 */
#include "Program.hpp"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Leaves out argv[0], the program name.
    std::vector<std::string> args(argv + 1, argv + argc);
    return desktop::runCloudbreaker(args, std::cout, std::cerr);
}
