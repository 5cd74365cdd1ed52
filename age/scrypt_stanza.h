#pragma once
// The passphrase recipient: the file key sealed under a key that scrypt derives from the
// passphrase, in a stanza "-> scrypt <salt> <log2 of N>".

#include <atomic>
#include <cstddef>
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

// The key derivations one request has started, whatever became of each: a derivation costs its
// time and memory even when its block turns out damaged once it is under way. Atomic, since a
// derivation may run on a thread of its own beside the decoding of its block.
class DerivationCount {
  public:
    void Started() { started_.fetch_add(1, std::memory_order_relaxed); }
    std::size_t started() const { return started_.load(std::memory_order_relaxed); }

  private:
    std::atomic<std::size_t> started_{0};
};

// A new random file key for sealing under a passphrase; an empty passphrase seals nothing.
[[nodiscard]] Result<SecretBytes> NewFileKey(std::string_view passphrase);

[[nodiscard]] Result<Stanza> WrapWithPassphrase(ByteView fileKey, std::string_view passphrase,
                                                int workFactor);

// Expects a lone scrypt stanza among `stanzas`; counts the derivation in `count` as it starts,
// after every check that refuses the stanza for nothing.
[[nodiscard]] Result<SecretBytes> UnwrapWithPassphrase(const std::vector<Stanza>& stanzas,
                                                       std::string_view passphrase,
                                                       DerivationCount& count);

}  // namespace age
