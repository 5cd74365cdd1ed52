#include "codes/code1.h"

#include <algorithm>
#include <utility>

#include "cipher/charset.h"
#include "cipher/envelope.h"
#include "codes/code1_repair.h"

namespace codes::code1 {
namespace {

Opened Decoded(cipher::Text envelope, Doubt doubt) {
    cipher::Text reference = cipher::ReadReferencePassword(envelope);
    Opened opened;
    opened.message = cipher::FromSystemText(cipher::OpenEnvelope(std::move(envelope)));
    opened.referencePassword = cipher::FromSystemText(reference);
    opened.doubt = doubt;
    return opened;
}

}  // namespace

// Every character of the set is one UTF-16 unit, and no unit of a character pair is in it.
bool Holds(std::u16string_view received) {
    for (const char16_t unit : received) {
        if (!cipher::ByteOfCodePoint(unit)) {
            return false;
        }
    }
    return true;
}

Result<std::u16string> Seal(std::u16string_view message, std::u16string_view encodedPassword) {
    return OutOfMemoryAsFailure([&]() -> Result<std::u16string> {
        const cipher::SystemTextResult text = cipher::ToSystemText(message);
        if (!text.ok()) {
            return Failure{FailureKind::kUncarriedCharacter, text.refused->position,
                           text.refused->codePoint};
        }
        const cipher::Text password = cipher::ToSystemText(encodedPassword).text;
        return cipher::FromSystemText(cipher::SealMessage(text.text, password));
    });
}

// Only the last six characters are converted: reading a long text takes no copy of it.
std::u16string ReferencePassword(std::u16string_view received) {
    if (!Holds(received)) {
        return {};
    }
    const std::size_t length = std::min(received.size(), cipher::PasswordLength);
    const cipher::Text last = cipher::ToSystemText(received.substr(received.size() - length)).text;
    return cipher::FromSystemText(cipher::ReadReferencePassword(last));
}

Result<Opened> Open(std::u16string_view received, std::u16string_view typed) {
    return OutOfMemoryAsFailure([&]() -> Result<Opened> {
        cipher::SystemTextResult text = cipher::ToSystemText(received);
        const cipher::SystemTextResult password = cipher::ToSystemText(typed);
        if (!text.ok() || !password.ok()) {
            return FailureKind::kWrongPassword;
        }
        const bool matchesAsReceived =
            cipher::PasswordMatches(password.text, cipher::ReadReferencePassword(text.text));
        if (matchesAsReceived && cipher::HoldsRefCodeMarker(text.text)) {
            return Decoded(std::move(text.text), Doubt::kNone);
        }
        if (auto repaired = RepairEnvelope(text.text, password.text)) {
            return Decoded(std::move(*repaired), Doubt::kNone);
        }
        if (matchesAsReceived) {
            const Doubt doubt =
                text.text.empty() ? Doubt::kNothingReceived : Doubt::kMayBeUnreadable;
            return Decoded(std::move(text.text), doubt);
        }
        return FailureKind::kWrongPassword;
    });
}

}  // namespace codes::code1
