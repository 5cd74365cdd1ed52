/*
 * Seals a message under a passphrase and opens it again, as a binary file or as armoured text.
 * Sealing makes a file key, wraps it with the passphrase while the payload is sealed under the
 * same key, and joins the two results in SealFile. Opening goes back through armour, header, file
 * key and payload, and the first step that refuses decides the answer. Long armoured text derives
 * the key while the block is still being decoded; shorter text takes the steps in turn.
 */
#include "age/age.h"

#include <algorithm>

#include "age/armor.h"
#include "age/beside.h"
#include "age/header.h"
#include "age/primitives.h"
#include "age/received.h"
#include "age/sealed_file.h"

namespace age {

Result<Bytes> EncryptBinary(ByteView plaintext, std::string_view passphrase, int workFactor) {
    return OutOfMemoryAsFailure([&]() -> Result<Bytes> {
        // The passphrase goes in here so that one it refuses ends the call before any derivation
        // starts.
        auto fileKey = NewFileKey(passphrase);
        if (!fileKey.ok()) {
            return fileKey.failure();
        }
        const ByteView key = fileKey.value().view();
        auto stanza = Beside([&] { return WrapWithPassphrase(key, passphrase, workFactor); });
        auto payload = SealPayloadWithNonce(key, plaintext);
        // Collected before either result is examined: the wrapping refers to `key` and
        // `passphrase`, so it has to be over before this scope is left. If both sides failed, the
        // wrapping's failure is the one returned.
        auto wrapped = stanza.get();
        if (!wrapped.ok() || !payload.ok()) {
            return wrapped.ok() ? payload.failure() : wrapped.failure();
        }
        return SealFile(key, std::move(wrapped).value(), std::move(payload).value());
    });
}

Result<std::string> Encrypt(ByteView plaintext, std::string_view passphrase, int workFactor) {
    return OutOfMemoryAsFailure([&]() -> Result<std::string> {
        const auto file = EncryptBinary(plaintext, passphrase, workFactor);
        if (!file.ok()) {
            return file.failure();
        }
        return Armor(file.value(), "\r\n");
    });
}

namespace {

Result<SecretBytes> DecryptBinaryCounted(ByteView file, std::string_view passphrase,
                                         DerivationCount& count) {
    return OutOfMemoryAsFailure([&]() -> Result<SecretBytes> {
        InitSodium();
        // Tested before the file is parsed, so an empty passphrase is reported as such even for a
        // malformed file, and costs no derivation.
        if (passphrase.empty()) {
            return Failure::kEmptyPassphrase;
        }
        const auto parsed = ParseFile(file);
        if (!parsed.ok()) {
            return parsed.refusal();
        }
        const auto fileKey = UnwrapWithPassphrase(parsed.value().header.stanzas, passphrase, count);
        if (!fileKey.ok()) {
            return fileKey.refusal();
        }
        return OpenFile(parsed.value(), fileKey.value().view());
    });
}

// Far more than a password file's header, which is about 150 bytes.
constexpr std::size_t kHeaderPeek = 4096;
// Below this, decoding takes a millisecond or so: not worth a thread.
constexpr std::size_t kWorthDecodingBeside = 1 << 20;

// The plain path, for short blocks and for blocks whose start could not be read ahead. Armour is
// judged before any derivation, so damaged text leaves `count` untouched.
Result<SecretBytes> DecryptOneAfterAnother(std::string_view armoured, std::string_view passphrase,
                                           DerivationCount& count) {
    const auto file = Dearmor(armoured);
    if (!file.ok()) {
        return file.refusal();
    }
    return DecryptBinaryCounted(file.value(), passphrase, count);
}

}  // namespace

Result<SecretBytes> DecryptBinary(ByteView file, std::string_view passphrase) {
    DerivationCount count;
    return DecryptBinaryCounted(file, passphrase, count);
}

// scrypt needs only the header, which the first lines hold: the key is derived while the rest of
// a long block is decoded, so a big message costs little more than the derivation. The verdicts
// keep their order (armour, header, password, payload), so a damaged block never passes for a
// wrong password.
Result<SecretBytes> Decrypt(std::string_view armoured, std::string_view passphrase,
                            DerivationCount& count) {
    return OutOfMemoryAsFailure([&]() -> Result<SecretBytes> {
        if (passphrase.empty()) {
            return Failure::kEmptyPassphrase;
        }
        InitSodium();
        // 1 << 20 is 1,048,576 characters, which at 66 per CR LF line is roughly 760 kB of file.
        if (armoured.size() < kWorthDecodingBeside) {
            return DecryptOneAfterAnother(armoured, passphrase, count);
        }
        // Whole lines are decoded, so 4096 bytes asked for means 86 lines of 48, or 4128 bytes,
        // which normally include some payload after the header.
        const auto start = DearmorStart(armoured, kHeaderPeek);
        const auto header = start ? ParseHeader(*start) : Result<ParsedHeader>(Failure::kArmor);
        if (!header.ok()) {
            // A start that cannot be read is no verdict yet: the header may merely be longer than
            // the peek. Starting over on the plain path gives the refusal its proper place in the
            // order.
            return DecryptOneAfterAnother(armoured, passphrase, count);
        }
        auto fileKey = Beside(
            [&] { return UnwrapWithPassphrase(header.value().header.stanzas, passphrase, count); });
        const auto file = Dearmor(armoured);
        // Waited for even when the armour turned out bad, because the derivation still uses
        // `header`, `passphrase` and `count`. Its refusal is held back until armour and header
        // have been judged.
        const auto key = fileKey.get();
        // Ties the key to this file: the stanzas it came from were read out of `start`, so the
        // full decoding must begin with the same bytes.
        if (!file.ok() || !std::equal(start->begin(), start->end(), file.value().begin())) {
            return Failure::kArmor;
        }
        const auto parsed = ParseFile(file.value());
        if (!parsed.ok()) {
            return parsed.refusal();
        }
        if (!key.ok()) {
            return key.refusal();
        }
        return OpenFile(parsed.value(), key.value().view());
    });
}

Result<SecretBytes> Decrypt(std::string_view armoured, std::string_view passphrase) {
    // This caller has no use for the count, but the shared path needs somewhere to keep it.
    DerivationCount count;
    return Decrypt(armoured, passphrase, count);
}

Result<SecretBytes> DecryptReceived(std::string_view pasted, std::string_view passphrase) {
    return OutOfMemoryAsFailure([&]() -> Result<SecretBytes> {
        auto opening = OpenReceived(pasted, passphrase);
        switch (opening.outcome) {
            case ReceivedOpening::Outcome::kOpened:
                return std::move(*opening.message);
            case ReceivedOpening::Outcome::kSeveralOpened:
                return Failure::kSeveralMessages;
            case ReceivedOpening::Outcome::kNoneOpened:
                // Leaves the switch for the refusal below, which says why no message opened.
                break;
        }
        return opening.refusal;
    });
}

}  // namespace age
