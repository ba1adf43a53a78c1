// The benchmarks' numbers on the command line.
#pragma once

#include "engine/TextNumbers.hpp"

#include <cstdio>
#include <cstdlib>

// text as a whole number from minimum to maximum; anything else ends the
// program with a line naming it and status 2, rather than running with a
// number nobody asked for.
inline int numberArgument(const char* program, const char* text, int minimum, int maximum)
{
    const auto value = engine::readInteger(text, minimum, maximum);
    if (!value) {
        std::fprintf(stderr, "%s: '%s' is not a whole number from %d to %d\n", program, text, minimum, maximum);
        std::exit(2);
    }
    return static_cast<int>(*value);
}
