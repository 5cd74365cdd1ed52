#include "age/password_fingerprint.h"

#include <sodium.h>

#include <cstdlib>
#include <mutex>
#include <vector>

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

void Hash(PasswordFingerprint& fingerprint, const unsigned char* input, std::size_t size,
          const unsigned char* runKey) {
    crypto_generichash(fingerprint.data(), fingerprint.size(), input, size, runKey,
                       crypto_generichash_KEYBYTES);
}

// BLAKE2b returns with words of its last block still in vector registers, which later calls
// (the dynamic linker's lazy binding, a new thread's first frames) spill onto stacks no scrub
// reaches; a short password fits whole in one such word. Hashing as many zeros again runs the
// same code and leaves zeros in those registers instead.
void OverwriteHashRegisters(std::size_t size, const unsigned char* runKey) {
    const std::vector<unsigned char> zeros(size);
    PasswordFingerprint unused;
    Hash(unused, zeros.data(), zeros.size(), runKey);
}

}  // namespace

PasswordFingerprint FingerprintPassword(std::string_view password) {
    const unsigned char* runKey = RunKey();
    PasswordFingerprint fingerprint;
    Hash(fingerprint, reinterpret_cast<const unsigned char*>(password.data()), password.size(),
         runKey);
    OverwriteHashRegisters(password.size(), runKey);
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
