#pragma once
// A fingerprint of a password that tells two passwords apart within one run of the program and
// says nothing about either: BLAKE2b keyed with a random key made at the first call and never
// kept beyond the process. Without the key, a fingerprint cannot be tested against guesses.
// The key lives in libsodium's guarded memory; the stack the hash used is wiped after each call.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace age {

using PasswordFingerprint = std::array<std::uint8_t, 32>;

[[nodiscard]] PasswordFingerprint FingerprintPassword(std::string_view password);

// Wipes and releases the key as the program ends: fingerprints made before cannot be matched
// again, and a later call makes a new key.
void ForgetFingerprintKey();
// The key now held, or nothing: for tests that look for copies of it.
[[nodiscard]] std::span<const std::uint8_t> FingerprintKeyForTests();

}  // namespace age
