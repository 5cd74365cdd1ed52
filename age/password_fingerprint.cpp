#include "age/password_fingerprint.h"

#include <sodium.h>

#include <cstdlib>
#include <mutex>

#include "age/primitives.h"

namespace age {
namespace {

// Below the frames BLAKE2b used, which hold copies of its input.
constexpr std::size_t kHashStackBytes = 16 * 1024;

std::mutex keyLock;
unsigned char* key = nullptr;  // crypto_generichash_KEYBYTES of guarded memory, or none yet

// Guarded memory: kept out of swap and core dumps, between guard pages, wiped when released.
const unsigned char* RunKey() {
    const std::lock_guard lock(keyLock);
    if (key == nullptr) {
        InitSodium();
        key = static_cast<unsigned char*>(sodium_malloc(crypto_generichash_KEYBYTES));
        if (key == nullptr) {
            std::abort();  // four pages: a machine without them cannot run the program at all
        }
        FillRandom({key, crypto_generichash_KEYBYTES});
        sodium_mprotect_readonly(key);
    }
    return key;
}

}  // namespace

PasswordFingerprint FingerprintPassword(std::string_view password) {
    const unsigned char* runKey = RunKey();
    PasswordFingerprint fingerprint;
    crypto_generichash(fingerprint.data(), fingerprint.size(),
                       reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                       runKey, crypto_generichash_KEYBYTES);
    sodium_stackzero(kHashStackBytes);
    return fingerprint;
}

void ForgetFingerprintKey() {
    const std::lock_guard lock(keyLock);
    if (key != nullptr) {
        sodium_free(key);
        key = nullptr;
    }
}

std::span<const std::uint8_t> FingerprintKeyForTests() {
    const std::lock_guard lock(keyLock);
    if (key == nullptr) {
        return {};
    }
    return {key, crypto_generichash_KEYBYTES};
}

}  // namespace age
