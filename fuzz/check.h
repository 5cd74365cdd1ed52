#pragma once
// A property that does not hold is a finding: abort so libFuzzer saves the input.

#include <cstdlib>

inline void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}
