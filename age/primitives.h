#pragma once
// The few primitives the format is built from, each a thin wrapper over libsodium so that the
// layers above speak in spans and never in raw pointer-and-length pairs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "age/bytes.h"

namespace age {

inline constexpr std::size_t kAeadKeySize = 32;
inline constexpr std::size_t kAeadNonceSize = 12;
inline constexpr std::size_t kAeadTagSize = 16;
inline constexpr std::size_t kHmacSize = 32;
inline constexpr std::size_t kHkdfMaxOutput = 255 * kHmacSize;

using AeadKey = std::span<const std::uint8_t, kAeadKeySize>;
using AeadNonce = std::array<std::uint8_t, kAeadNonceSize>;
using Mac = std::array<std::uint8_t, kHmacSize>;

// Aborts if libsodium cannot start: without it nothing here is safe to run.
void InitSodium();

void FillRandom(std::span<std::uint8_t> out);

// `out` must be plaintext.size() + kAeadTagSize bytes.
void AeadSeal(AeadKey key, const AeadNonce& nonce, ByteView plaintext, std::span<std::uint8_t> out);

// `out` must be ciphertext.size() - kAeadTagSize bytes; false if the tag does not verify, in
// which case `out` has been wiped.
[[nodiscard]] bool AeadOpen(AeadKey key, const AeadNonce& nonce, ByteView ciphertext,
                            std::span<std::uint8_t> out);

void HmacSha256(ByteView key, ByteView message, std::span<std::uint8_t, kHmacSize> out);

// RFC 5869 extract-then-expand; false only if more than kHkdfMaxOutput bytes are asked for.
[[nodiscard]] bool HkdfSha256(ByteView ikm, ByteView salt, std::string_view info,
                              std::span<std::uint8_t> out);

[[nodiscard]] bool ConstantTimeEqual(ByteView a, ByteView b);

}  // namespace age
