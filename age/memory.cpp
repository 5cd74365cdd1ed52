#include "age/memory.h"

#include <charconv>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "age/scrypt_stanza.h"

namespace age {
namespace {

std::mutex readerMutex;

AvailableMemoryReader& Reader() {
    static AvailableMemoryReader reader = ReadMemAvailable;
    return reader;
}

std::optional<std::uint64_t> AvailableMemory() {
    AvailableMemoryReader reader;
    {
        const std::lock_guard lock(readerMutex);
        reader = Reader();
    }
    return reader();
}

}  // namespace

std::optional<std::uint64_t> ReadMemAvailable() {
    std::ifstream meminfo("/proc/meminfo");
    constexpr std::string_view kField = "MemAvailable:";
    for (std::string line; std::getline(meminfo, line);) {
        if (!line.starts_with(kField) || !line.ends_with(" kB")) {
            continue;
        }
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

void SetAvailableMemoryReader(AvailableMemoryReader reader) {
    const std::lock_guard lock(readerMutex);
    Reader() = reader ? std::move(reader) : AvailableMemoryReader(ReadMemAvailable);
}

Status CheckMemoryFor(int workFactor) {
    const std::uint64_t needed = ScryptMemoryBytes(workFactor);
    const auto available = AvailableMemory();
    if (available && needed > *available / 2) {
        return Refusal{Failure::kNotEnoughMemory, needed};
    }
    return Done{};
}

}  // namespace age
