#include "age/password_fingerprint.h"

#include <sodium.h>

#include <mutex>

#include "age/primitives.h"

namespace age {
namespace {

using Key = std::array<std::uint8_t, crypto_generichash_KEYBYTES>;

const Key& RunKey() {
    static Key key;
    static std::once_flag made;
    std::call_once(made, [] {
        InitSodium();
        FillRandom(key);
    });
    return key;
}

}  // namespace

PasswordFingerprint FingerprintPassword(std::string_view password) {
    const Key& key = RunKey();
    PasswordFingerprint fingerprint;
    crypto_generichash(fingerprint.data(), fingerprint.size(),
                       reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                       key.data(), key.size());
    return fingerprint;
}

}  // namespace age
