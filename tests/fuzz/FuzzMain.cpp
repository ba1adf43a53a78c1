// libFuzzer's entry for the one target this binary is built for.
#include "FuzzTargets.hpp"

#include <cstdio>
#include <cstdlib>

#ifndef CB_FUZZ_TARGET
#error "CB_FUZZ_TARGET names the target"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The static local makes the lookup run once, on the first input. An unknown name aborts
    // there, so the call below never goes through a null pointer.
    static const cbfuzz::FuzzTarget* target = [] {
        const cbfuzz::FuzzTarget* found = cbfuzz::findFuzzTarget(CB_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target %s\n", CB_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    target->run(data, size);
    return 0;
}
