/*
 * Finds one line of /proc/meminfo and converts its figure to bytes; if the file cannot be opened,
 * the loop never runs and the answer is nothing.
 */
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

#include "age/memory.h"

namespace age {

std::optional<std::uint64_t> ReadMemAvailable() {
    std::ifstream meminfo("/proc/meminfo");
    constexpr std::string_view kField = "MemAvailable:";
    for (std::string line; std::getline(meminfo, line);) {
        if (!line.starts_with(kField) || !line.ends_with(" kB")) {
            continue;
        }
        // from_chars does not skip spaces, so the padding is passed over first; it stops by itself
        // before " kB". A figure of 2048 returns 2097152.
        const std::size_t digits = line.find_first_not_of(' ', kField.size());
        std::uint64_t kilobytes = 0;
        if (digits != std::string::npos &&
            std::from_chars(line.data() + digits, line.data() + line.size(), kilobytes).ec ==
                std::errc()) {
            return kilobytes * 1024;
        }
    }
    return std::nullopt;
}

}  // namespace age
