#pragma once
// For the targets that derive keys: a header may ask for any work factor up to the cap, and at
// the cap one derivation takes 4 GiB, more than libFuzzer allows a run, so the first such input
// would stop the fuzzer. The library's own memory check is told the machine has 64 MiB free:
// work factors up to 15 (32 MiB) are derived, higher ones refused before any work, as on a
// machine short of memory.

#include <cstdint>
#include <optional>

#include "age/memory.h"

inline constexpr std::uint64_t kFuzzAvailableMemory = std::uint64_t{64} << 20;

inline void BoundKeyDerivationMemory() {
    age::SetAvailableMemoryReader(
        [] { return std::optional<std::uint64_t>(kFuzzAvailableMemory); });
}
