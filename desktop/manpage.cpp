// cloudbreaker-manpage FILE: writes the manual page cloudbreaker.6 from the
// same description as "cloudbreaker --help". Run by the build.
#include "Manual.hpp"

#include <fstream>
#include <iostream>

#ifndef CLOUDBREAKER_VERSION
#define CLOUDBREAKER_VERSION "unknown"
#endif

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: cloudbreaker-manpage FILE" << std::endl;
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << desktop::manPage(CLOUDBREAKER_VERSION);
    out.close();
    if (!out) {
        std::cerr << "cloudbreaker-manpage: cannot write " << argv[1] << std::endl;
        return 1;
    }
    return 0;
}
