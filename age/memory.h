#pragma once
// Whether this machine can spare now what a work factor costs in memory (ScryptMemoryBytes). A
// received file chooses its own work factor, so without this check any sender could make one try
// take most of the machine's memory.

#include <cstdint>
#include <functional>
#include <optional>

#include "age/failure.h"

namespace age {

// The memory the system could give without swapping, in bytes; nothing when it does not say.
using AvailableMemoryReader = std::function<std::optional<std::uint64_t>()>;

// MemAvailable of /proc/meminfo on Linux, the available physical memory on Windows.
[[nodiscard]] std::optional<std::uint64_t> ReadMemAvailable();

// For tests that play a machine with little free memory; an empty reader restores the real one.
void SetAvailableMemoryReader(AvailableMemoryReader reader);

// kNotEnoughMemory, with the bytes needed, when the work factor asks for more than half of what
// is available; no refusal when the system does not say how much that is.
[[nodiscard]] Status CheckMemoryFor(int workFactor);

}  // namespace age
