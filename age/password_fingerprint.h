#pragma once
// A fingerprint of a password that tells two passwords apart within one run of the program and
// says nothing about either: BLAKE2b keyed with a random key made at the first call and never
// kept beyond the process. Without the key, a fingerprint cannot be tested against guesses.

#include <array>
#include <cstdint>
#include <string_view>

namespace age {

using PasswordFingerprint = std::array<std::uint8_t, 32>;

[[nodiscard]] PasswordFingerprint FingerprintPassword(std::string_view password);

}  // namespace age
