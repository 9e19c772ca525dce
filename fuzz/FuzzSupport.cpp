/*
 * Prints a broken check by its explicit length, then aborts the process.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTarget.h"

namespace MorvFuzz {

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace MorvFuzz
