#include "age/age.h"

#include <future>

#include "age/armor.h"
#include "age/primitives.h"
#include "age/repair.h"
#include "age/sealed_file.h"

namespace age {

Result<Bytes> EncryptBinary(ByteView plaintext, std::string_view passphrase, int workFactor) {
    InitSodium();
    if (passphrase.empty()) {
        return Failure::kEmptyPassphrase;
    }
    auto fileKey = SecretBytes::Allocate(kFileKeySize);
    if (!fileKey.ok()) {
        return fileKey.failure();
    }
    FillRandom(fileKey.value().span());
    const ByteView key = fileKey.value().view();
    // scrypt takes most of a second; sealing a long message beside it costs no extra time.
    auto stanza = std::async(std::launch::async | std::launch::deferred,
                             [&] { return WrapWithPassphrase(key, passphrase, workFactor); });
    auto payload = SealPayloadWithNonce(key, plaintext);
    auto wrapped = stanza.get();
    if (!wrapped.ok() || !payload.ok()) {
        return wrapped.ok() ? payload.failure() : wrapped.failure();
    }
    return SealFile(key, std::move(wrapped).value(), std::move(payload).value());
}

Result<std::string> Encrypt(ByteView plaintext, std::string_view passphrase, int workFactor) {
    const auto file = EncryptBinary(plaintext, passphrase, workFactor);
    if (!file.ok()) {
        return file.failure();
    }
    return Armor(file.value(), "\r\n");
}

Result<SecretBytes> DecryptBinary(ByteView file, std::string_view passphrase) {
    InitSodium();
    if (passphrase.empty()) {
        return Failure::kEmptyPassphrase;
    }
    const auto parsed = ParseFile(file);
    if (!parsed.ok()) {
        return parsed.failure();
    }
    const auto fileKey = UnwrapWithPassphrase(parsed.value().header.stanzas, passphrase);
    if (!fileKey.ok()) {
        return fileKey.failure();
    }
    return OpenFile(parsed.value(), fileKey.value().view());
}

Result<SecretBytes> Decrypt(std::string_view armoured, std::string_view passphrase) {
    if (passphrase.empty()) {
        return Failure::kEmptyPassphrase;
    }
    const auto file = Dearmor(armoured);
    if (!file.ok()) {
        return file.failure();
    }
    return DecryptBinary(file.value(), passphrase);
}

Result<SecretBytes> DecryptReceived(std::string_view pasted, std::string_view passphrase) {
    const auto repaired = RepairArmor(pasted);
    if (!repaired) {
        return Failure::kArmor;
    }
    return Decrypt(*repaired, passphrase);
}

}  // namespace age
