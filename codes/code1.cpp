#include "codes/code1.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "age/secret_bytes.h"
#include "cipher/charset.h"
#include "cipher/envelope.h"
#include "cipher/shift_cipher.h"
#include "codes/code1_repair.h"
#include "codes/wiped_text.h"

namespace codes::code1 {
namespace {

constexpr std::size_t kPieceLength = cipher::ShiftSchedule::kPeriod * 2816;

// The piece, with the second half of a character pair that it cuts in two.
std::u16string_view PieceWhole(std::u16string_view message, std::size_t at,
                               std::u16string_view piece) {
    const bool cutsPair =
        at + piece.size() < message.size() && cipher::IsHighSurrogate(piece.back());
    return message.substr(at, piece.size() + (cutsPair ? 1 : 0));
}

// The decoded text is widened once, straight into the caller's storage; its 8-bit copy is wiped.
Opened Decoded(cipher::Text& envelope, Doubt doubt, TextSink& message) {
    const WipedText reference(cipher::ReadReferencePassword(envelope));
    const WipedText decoded(cipher::OpenEnvelope(std::move(envelope)));
    cipher::FromSystemText(decoded.text, message.Allocate(decoded.text.size()));
    Opened opened;
    opened.referencePassword = cipher::FromSystemText(reference.text);
    opened.doubt = doubt;
    return opened;
}

// A text that holds no envelope is told apart from a wrong password: Code 1's marker shows
// without the password.
Failure NotOpened(cipher::TextView received) {
    if (received.empty()) {
        return {FailureKind::kNothingReceived};
    }
    return {HoldsEnvelope(received) ? FailureKind::kWrongPassword : FailureKind::kNoMessage};
}

// An envelope as sealed, whose last characters show the typed password and the marker in its
// place, is decoded a piece at a time straight into the caller's storage: no 8-bit copy of the
// whole is made. Nothing when the tail does not show them; the whole text is then looked at.
std::optional<Result<Opened>> OpenAsSealed(std::u16string_view received,
                                           const cipher::Text& password, TextSink& message) {
    if (received.size() < cipher::EnvelopeOverhead) {
        return std::nullopt;
    }
    const std::size_t markerStart = received.size() - cipher::EnvelopeOverhead;
    cipher::SystemTextResult converted = cipher::ToSystemText(received.substr(markerStart));
    const WipedText tail(std::move(converted.text));
    if (!converted.ok()) {
        return std::nullopt;
    }
    const WipedText reference(cipher::ReadReferencePassword(tail.text));
    if (!cipher::PasswordMatches(password, reference.text) ||
        !cipher::DecodesToMarker(
            std::string_view(tail.text).substr(0, cipher::RefCodeMarker.size()), markerStart)) {
        return std::nullopt;
    }
    const std::span<char16_t> out = message.Allocate(received.size());
    for (std::size_t done = 0; done < received.size(); done += kPieceLength) {
        cipher::SystemTextResult piece = cipher::ToSystemText(received.substr(done, kPieceLength));
        WipedText pieceText(std::move(piece.text));
        if (!piece.ok()) {
            // Outside the set, as the whole text's check would have found; what was decoded
            // before it is no message to keep.
            std::fill(out.begin(), out.end(), u'\0');
            return Result<Opened>(FailureKind::kNoMessage);
        }
        // Each piece a whole number of periods: it takes the shifts from the schedule's start.
        const WipedText decoded(cipher::DecodeText(std::move(pieceText.text)));
        cipher::FromSystemText(decoded.text, out.subspan(done));
    }
    Opened opened;
    opened.referencePassword = cipher::FromSystemText(reference.text);
    return Result<Opened>(std::move(opened));
}

Result<Opened> OpenSystemText(std::u16string_view received, std::u16string_view typed,
                              TextSink& message) {
    cipher::SystemTextResult convertedTyped = cipher::ToSystemText(typed);
    const WipedText password(std::move(convertedTyped.text));
    if (convertedTyped.ok()) {
        if (auto opened = OpenAsSealed(received, password.text, message)) {
            return std::move(*opened);
        }
    }
    cipher::SystemTextResult converted = cipher::ToSystemText(received);
    WipedText text(std::move(converted.text));
    if (!converted.ok()) {
        return FailureKind::kNoMessage;
    }
    if (!convertedTyped.ok()) {
        return NotOpened(text.text);
    }
    const bool matchesAsReceived = [&] {
        const WipedText reference(cipher::ReadReferencePassword(text.text));
        return cipher::PasswordMatches(password.text, reference.text);
    }();
    if (matchesAsReceived && cipher::HoldsRefCodeMarker(text.text)) {
        return Decoded(text.text, Doubt::kNone, message);
    }
    if (auto repaired = RepairEnvelope(text.text, password.text)) {
        WipedText envelope(std::move(*repaired));
        return Decoded(envelope.text, Doubt::kNone, message);
    }
    if (matchesAsReceived) {
        const Doubt doubt = text.text.empty() ? Doubt::kNothingReceived : Doubt::kMayBeUnreadable;
        return Decoded(text.text, doubt, message);
    }
    return NotOpened(text.text);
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

// The message goes through the 8-bit set a piece at a time, straight into the envelope, so a
// long one is never held in 8 bits as well. Each piece is a whole number of the cipher's periods,
// so it takes the shifts from the start of the schedule, as the whole message would there.
Result<std::size_t> Seal(std::u16string_view message, std::u16string_view encodedPassword,
                         TextSink& envelope) {
    return OutOfMemoryAsFailure([&]() -> Result<std::size_t> {
        const WipedText password(cipher::ToSystemText(encodedPassword).text);
        const std::size_t length =
            message.size() + cipher::RefCodeMarker.size() + password.text.size();
        const std::span<char16_t> out = envelope.Allocate(length);
        std::size_t done = 0;
        while (done < message.size()) {
            const std::u16string_view piece = message.substr(done, kPieceLength);
            // A piece stretched to keep a character pair whole fails below: no pair is in the set.
            cipher::SystemTextResult text = cipher::ToSystemText(PieceWhole(message, done, piece));
            if (!text.ok()) {
                // The pieces before held only characters of the set: one unit each.
                return Failure{FailureKind::kUncarriedCharacter, done + text.refused->position,
                               text.refused->codePoint};
            }
            // Encoded in place: the piece's 8-bit copy is the one wiped.
            const WipedText encoded(cipher::EncodeText(std::move(text.text)));
            cipher::FromSystemText(encoded.text, out.subspan(done));
            done += encoded.text.size();
        }
        const cipher::Text marker = cipher::EncodeTextAt(cipher::Text(cipher::RefCodeMarker), done);
        cipher::FromSystemText(marker, out.subspan(done));
        cipher::FromSystemText(password.text, out.subspan(done + marker.size()));
        return length;
    });
}

Result<std::u16string> Seal(std::u16string_view message, std::u16string_view encodedPassword) {
    U16StringSink envelope;
    const Result<std::size_t> sealed = Seal(message, encodedPassword, envelope);
    if (!sealed.ok()) {
        return sealed.failure();
    }
    return std::move(envelope.text);
}

// Only the last six characters are converted: reading a long text takes no copy of it.
std::u16string ReferencePassword(std::u16string_view received) {
    if (!Holds(received)) {
        return {};
    }
    const std::size_t length = std::min(received.size(), cipher::PasswordLength);
    const WipedText last(cipher::ToSystemText(received.substr(received.size() - length)).text);
    const WipedText reference(cipher::ReadReferencePassword(last.text));
    return cipher::FromSystemText(reference.text);
}

Result<Opened> Open(std::u16string_view received, std::u16string_view typed, TextSink& message) {
    return OutOfMemoryAsFailure([&]() -> Result<Opened> {
        Result<Opened> opened = OpenSystemText(received, typed, message);
        age::ScrubStack();  // the reference passwords the checks decoded
        return opened;
    });
}

Result<Opened> Open(std::u16string_view received, std::u16string_view typed) {
    U16StringSink message;
    Result<Opened> opened = Open(received, typed, message);
    if (opened.ok()) {
        opened.value().message = std::move(message.text);
    }
    return opened;
}

}  // namespace codes::code1
