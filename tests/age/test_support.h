/*
 * Gives the tests ways to write bytes as text, to make predictable input and to replace the
 * reading of free memory. PrintTo is found by gtest through the namespace of Failure, so it has to
 * stay in that namespace.
 */
#pragma once
// Helpers shared by the age tests: hex, hashes, and readable failure names in gtest output.

#include <sodium.h>

#include <ostream>
#include <string>
#include <string_view>

#include "age/bytes.h"
#include "age/failure.h"
#include "age/memory.h"

namespace age {

inline void PrintTo(Failure failure, std::ostream* out) {
    *out << FailureName(failure);
}

// Plays a machine with `available` bytes free for one test.
class WithAvailableMemory {
  public:
    explicit WithAvailableMemory(std::optional<std::uint64_t> available) {
        SetAvailableMemoryReader([available] { return available; });
    }
    // Installs an empty reader, not the previous one, so two of these objects must not overlap in
    // time.
    ~WithAvailableMemory() { SetAvailableMemoryReader({}); }
    WithAvailableMemory(const WithAvailableMemory&) = delete;
    WithAvailableMemory& operator=(const WithAvailableMemory&) = delete;
};

inline Bytes FromHex(std::string_view hex) {
    // Two digits make a byte, and an odd last digit is ignored; stoi throws where a pair does not
    // start with a hex digit.
    Bytes bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] =
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
    }
    return bytes;
}

inline std::string ToHex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : bytes) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0xF]);
    }
    return hex;
}

inline std::string Sha256Hex(ByteView bytes) {
    std::uint8_t digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes.data(), bytes.size());
    return ToHex(digest);
}

inline Bytes Pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // i * 7 alone would repeat every 256 bytes. The second term shifts it: byte 0 is 0, but
        // byte 256 is 1792 + 1, which leaves 1.
        bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

// Both ends are included: Range(1, 3) gives 01 02 03, and first > last gives nothing.
inline Bytes Range(unsigned first, unsigned last) {
    Bytes bytes;
    for (unsigned b = first; b <= last; ++b) {
        bytes.push_back(static_cast<std::uint8_t>(b));
    }
    return bytes;
}

}  // namespace age
