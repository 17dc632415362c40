#pragma once

#include <cstdio>
#include <cstdlib>

namespace garno7::fuzz {

// A property every input must keep; a broken one stops the fuzzer on the
// input that broke it, named on standard error.
inline void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "violado: %s\n", what);
    std::abort();
}

} // namespace garno7::fuzz
