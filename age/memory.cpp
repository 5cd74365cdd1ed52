/*
 * Weighs the memory a work factor needs against what a replaceable, mutex-guarded reader reports.
 */
#include "age/memory.h"

#include <mutex>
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
    // The reader is copied under the lock and called after its release, so a reader that itself
    // sets another one cannot deadlock.
    AvailableMemoryReader reader;
    {
        const std::lock_guard lock(readerMutex);
        reader = Reader();
    }
    return reader();
}

}  // namespace

void SetAvailableMemoryReader(AvailableMemoryReader reader) {
    const std::lock_guard lock(readerMutex);
    Reader() = reader ? std::move(reader) : AvailableMemoryReader(ReadMemAvailable);
}

Status CheckMemoryFor(int workFactor) {
    const std::uint64_t needed = ScryptMemoryBytes(workFactor);
    const auto available = AvailableMemory();
    // Halving the available side avoids overflow from doubling the need. With 1 GiB available, 512
    // MiB passes and one byte more is refused.
    if (available && needed > *available / 2) {
        return Refusal{Failure::kNotEnoughMemory, needed};
    }
    return Done{};
}

}  // namespace age
