#include "age/scrypt_stanza.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <string>

#include "age/base64.h"
#include "age/memory.h"
#include "age/primitives.h"

namespace age {
namespace {

constexpr std::string_view kStanzaType = "scrypt";
constexpr std::string_view kSaltLabel = "age-encryption.org/v1/scrypt";
constexpr std::size_t kWrappedKeySize = kFileKeySize + kAeadTagSize;
constexpr std::uint32_t kBlockSize = kScryptBlockSize;
constexpr std::uint32_t kParallelism = 1;  // scrypt's p

using Salt = std::array<std::uint8_t, kScryptSaltSize>;

// The work factor as written: decimal, no sign, no leading zero. Large numbers saturate so that
// they are reported as too high rather than wrapping around to something cheap.
std::optional<int> ParseWorkFactor(std::string_view text) {
    if (text.empty() || text.front() < '1' || text.front() > '9') {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = std::min(value * 10 + (c - '0'), 1000);
    }
    return value;
}

// The wrap key; scrypt fails only when it cannot get its memory, the parameters being fixed.
Result<SecretBytes> DeriveWrapKey(std::string_view passphrase, const Salt& salt, int workFactor) {
    auto key = SecretBytes::Allocate(kAeadKeySize);
    if (!key.ok()) {
        return key.failure();
    }
    std::string labelledSalt(kSaltLabel);
    labelledSalt.append(AsText(salt));
    const int status = crypto_pwhash_scryptsalsa208sha256_ll(
        reinterpret_cast<const std::uint8_t*>(passphrase.data()), passphrase.size(),
        reinterpret_cast<const std::uint8_t*>(labelledSalt.data()), labelledSalt.size(),
        std::uint64_t{1} << workFactor, kBlockSize, kParallelism, key.value().data(),
        key.value().size());
    if (status != 0) {
        return Refusal{Failure::kOutOfMemory, ScryptMemoryBytes(workFactor)};
    }
    return key;
}

// The checks run before scrypt, cheapest first, so that a hostile stanza costs nothing.
struct ScryptParameters {
    Salt salt{};
    int workFactor = 0;
};

Result<ScryptParameters> ReadParameters(const Stanza& stanza) {
    if (stanza.args.size() != 2 || stanza.body.size() != kWrappedKeySize) {
        return Failure::kHeader;
    }
    const auto salt = DecodeBase64(stanza.args[0], Padding::kNone);
    const auto workFactor = ParseWorkFactor(stanza.args[1]);
    if (!salt || salt->size() != kScryptSaltSize || !workFactor) {
        return Failure::kHeader;
    }
    if (*workFactor > kMaxWorkFactor) {
        return Failure::kWorkFactorTooHigh;
    }
    ScryptParameters parameters;
    std::copy(salt->begin(), salt->end(), parameters.salt.begin());
    parameters.workFactor = *workFactor;
    return parameters;
}

// A zero nonce is safe here: every wrap key comes from a fresh salt and seals one file key.
constexpr AeadNonce kZeroNonce{};

}  // namespace

Result<Stanza> WrapWithPassphrase(ByteView fileKey, std::string_view passphrase, int workFactor) {
    Salt salt;
    FillRandom(salt);
    const auto wrapKey = DeriveWrapKey(passphrase, salt, workFactor);
    if (!wrapKey.ok()) {
        return wrapKey.failure();
    }
    Stanza stanza{std::string(kStanzaType), {}, Bytes(fileKey.size() + kAeadTagSize)};
    stanza.args = {EncodeBase64(salt, Padding::kNone), std::to_string(workFactor)};
    AeadSeal(AeadKey(wrapKey.value().data(), kAeadKeySize), kZeroNonce, fileKey, stanza.body);
    return stanza;
}

Result<SecretBytes> UnwrapWithPassphrase(const std::vector<Stanza>& stanzas,
                                         std::string_view passphrase, DerivationCount& count) {
    const bool anyScrypt = std::any_of(stanzas.begin(), stanzas.end(),
                                       [](const Stanza& s) { return s.type == kStanzaType; });
    if (!anyScrypt) {
        return Failure::kNotForPassword;
    }
    // The format forbids any recipient beside a password: a password file is meant to be
    // authenticated by the password alone.
    if (stanzas.size() != 1) {
        return Failure::kHeader;
    }
    const auto parameters = ReadParameters(stanzas.front());
    if (!parameters.ok()) {
        return parameters.failure();
    }
    const int workFactor = parameters.value().workFactor;
    if (const auto memory = CheckMemoryFor(workFactor); !memory.ok()) {
        return memory.refusal();
    }
    count.Started();
    const auto wrapKey = DeriveWrapKey(passphrase, parameters.value().salt, workFactor);
    if (!wrapKey.ok()) {
        return wrapKey.refusal();
    }
    auto fileKey = SecretBytes::Allocate(kFileKeySize);
    if (!fileKey.ok()) {
        return fileKey.failure();
    }
    const AeadKey key(wrapKey.value().data(), kAeadKeySize);
    if (!AeadOpen(key, kZeroNonce, stanzas.front().body, fileKey.value().span())) {
        return Failure::kWrongPassword;
    }
    return fileKey;
}

Result<SecretBytes> NewFileKey(std::string_view passphrase) {
    InitSodium();
    if (passphrase.empty()) {
        return Failure::kEmptyPassphrase;
    }
    auto fileKey = SecretBytes::Allocate(kFileKeySize);
    if (fileKey.ok()) {
        FillRandom(fileKey.value().span());
    }
    return fileKey;
}

}  // namespace age
