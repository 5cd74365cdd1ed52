/*
 * Links a password to the code that first sealed with it, through a map keyed by the password's
 * fingerprint; Record fills the map after a seal and Check reads it before one.
 */
#include "codes/password_uses.h"

#include "age/secret_bytes.h"
#include "codes/utf.h"

namespace codes {
namespace {

age::PasswordFingerprint FingerprintOf(std::u16string_view password) {
    Utf8 utf8 = ToUtf8(password);
    const age::PasswordFingerprint fingerprint = age::FingerprintPassword(utf8.text);
    age::Wipe(utf8.text);
    return fingerprint;
}

}  // namespace

std::optional<Failure> PasswordUses::Check(Code code, std::u16string_view password) const {
    const auto use = sealedWith_.find(FingerprintOf(password));
    if (use == sealedWith_.end() || use->second == code) {
        return std::nullopt;
    }
    return Failure{use->second == Code::kCode1 ? FailureKind::kPasswordUsedForCode1
                                               : FailureKind::kPasswordUsedForCode2};
}

void PasswordUses::Record(Code code, std::u16string_view password) {
    // An entry already there stays as it is, so the first code recorded is kept.
    sealedWith_.try_emplace(FingerprintOf(password), code);
}

}  // namespace codes
