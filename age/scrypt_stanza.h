#pragma once
// The passphrase recipient: the file key sealed under a key that scrypt derives from the
// passphrase, in a stanza "-> scrypt <salt> <log2 of N>".

#include <cstdint>
#include <string_view>
#include <vector>

#include "age/failure.h"
#include "age/header.h"
#include "age/secret_bytes.h"

namespace age {

inline constexpr std::size_t kFileKeySize = 16;
inline constexpr std::size_t kScryptSaltSize = 16;

// age's default, about a second and 256 MiB; each step up doubles both.
inline constexpr int kDefaultWorkFactor = 18;
// The most a received file may ask for.
inline constexpr int kMaxWorkFactor = 22;

// scrypt's r: with it, one try takes 128 * r * 2^workFactor bytes.
inline constexpr std::uint32_t kScryptBlockSize = 8;
inline constexpr std::uint64_t ScryptMemoryBytes(int workFactor) {
    return std::uint64_t{128} * kScryptBlockSize << workFactor;
}
// About a second at the default on a current desktop, doubling with each step up.
inline constexpr std::uint64_t ScryptSecondsAbout(int workFactor) {
    return workFactor <= kDefaultWorkFactor ? 1
                                            : std::uint64_t{1} << (workFactor - kDefaultWorkFactor);
}

[[nodiscard]] Result<Stanza> WrapWithPassphrase(ByteView fileKey, std::string_view passphrase,
                                                int workFactor);

// Expects a lone scrypt stanza among `stanzas`.
[[nodiscard]] Result<SecretBytes> UnwrapWithPassphrase(const std::vector<Stanza>& stanzas,
                                                       std::string_view passphrase);

}  // namespace age
