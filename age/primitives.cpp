/*
 * Passes spans to libsodium as the pointers and lengths it expects, for random bytes,
 * authenticated encryption, HMAC, key derivation and comparison. HkdfSha256 extracts through
 * HmacSha256, then drives the HMAC state itself to expand. Both wipe their intermediate state
 * before returning. InitSodium belongs before the other calls.
 */
#include "age/primitives.h"

#include <sodium.h>

#include <algorithm>
#include <cstdlib>

#include "age/failure.h"

namespace age {
namespace {

// libsodium declares its pointers non-null even where the length is zero.
const std::uint8_t* NonNull(ByteView bytes) {
    // Static, so the pointer stays valid after the return; it stands in only for empty input,
    // whose length is passed as zero.
    static constexpr std::uint8_t kNothing = 0;
    return bytes.empty() ? &kNothing : bytes.data();
}

}  // namespace

void InitSodium() {
    // A repeated call returns 1, not an error, so each library entry can call this without
    // tracking earlier ones.
    if (sodium_init() < 0) {
        Impossible("libsodium cannot start");
    }
}

void FillRandom(std::span<std::uint8_t> out) {
    randombytes_buf(out.data(), out.size());
}

void AeadSeal(AeadKey key, const AeadNonce& nonce, ByteView plaintext,
              std::span<std::uint8_t> out) {
    // The tag lands directly after the ciphertext, which is why the output is longer than the
    // plaintext. No additional data is authenticated.
    crypto_aead_chacha20poly1305_ietf_encrypt(out.data(), nullptr, NonNull(plaintext),
                                              plaintext.size(), nullptr, 0, nullptr, nonce.data(),
                                              key.data());
}

bool AeadOpen(AeadKey key, const AeadNonce& nonce, ByteView ciphertext,
              std::span<std::uint8_t> out) {
    // The minimum is tested first because the subtraction would wrap around on a shorter input.
    // Exactly 16 bytes is a valid length: a tag over an empty plaintext.
    if (ciphertext.size() < kAeadTagSize || out.size() != ciphertext.size() - kAeadTagSize) {
        return false;
    }
    std::uint8_t scratch = 0;  // somewhere to point when the plaintext is empty
    std::uint8_t* const target = out.empty() ? &scratch : out.data();
    const int status = crypto_aead_chacha20poly1305_ietf_decrypt(
        target, nullptr, nullptr, ciphertext.data(), ciphertext.size(), nullptr, 0, nonce.data(),
        key.data());
    if (status != 0) {
        sodium_memzero(target, out.size());
        return false;
    }
    return true;
}

void HmacSha256(ByteView key, ByteView message, std::span<std::uint8_t, kHmacSize> out) {
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, NonNull(key), key.size());
    crypto_auth_hmacsha256_update(&state, NonNull(message), message.size());
    crypto_auth_hmacsha256_final(&state, out.data());
    // The state is derived from the key, so it must not stay on the stack.
    sodium_memzero(&state, sizeof state);
}

// Expand: T(i) = HMAC(PRK, T(i-1) || info || i), output the concatenation of the T(i).
bool HkdfSha256(ByteView ikm, ByteView salt, std::string_view info, std::span<std::uint8_t> out) {
    if (out.size() > kHkdfMaxOutput) {
        return false;
    }
    Mac prk;
    // Extract: the salt is the HMAC key and the input keying material is the message; swapping
    // them gives different output.
    HmacSha256(salt, ikm, prk);
    Mac block;
    std::size_t blockSize = 0;
    crypto_auth_hmacsha256_state state;
    // The counter starts at 1 and the size limit stops it at 255, so it fits its single byte. For
    // 48 bytes the loop runs twice, taking 32 and then 16.
    for (std::size_t done = 0, counter = 1; done < out.size(); ++counter) {
        const auto counterByte = static_cast<std::uint8_t>(counter);
        crypto_auth_hmacsha256_init(&state, prk.data(), prk.size());
        // In the first round blockSize is zero, so the still uninitialised block is not read.
        crypto_auth_hmacsha256_update(&state, block.data(), blockSize);
        crypto_auth_hmacsha256_update(&state, reinterpret_cast<const std::uint8_t*>(info.data()),
                                      info.size());
        crypto_auth_hmacsha256_update(&state, &counterByte, 1);
        crypto_auth_hmacsha256_final(&state, block.data());
        blockSize = block.size();
        const std::size_t take = std::min(block.size(), out.size() - done);
        std::copy_n(block.begin(), take, out.begin() + static_cast<std::ptrdiff_t>(done));
        done += take;
    }
    sodium_memzero(prk.data(), prk.size());
    sodium_memzero(block.data(), block.size());
    sodium_memzero(&state, sizeof state);
    return true;
}

bool ConstantTimeEqual(ByteView a, ByteView b) {
    // Sizes are compared first because sodium_memcmp reads the same number of bytes from both;
    // only the contents are compared in constant time.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace age
