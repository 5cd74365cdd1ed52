/*
 * Asks Windows for the available physical memory, answering nothing if the call fails.
 */
#include <windows.h>

#include "age/memory.h"

namespace age {

std::optional<std::uint64_t> ReadMemAvailable() {
    MEMORYSTATUSEX status{};
    // The call requires the structure's size to be set beforehand.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) {
        return std::nullopt;
    }
    return status.ullAvailPhys;
}

}  // namespace age
