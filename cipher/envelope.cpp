/*
 * Builds and reads the envelope with the shift cipher: the password's shifts start afresh, so the
 * last six characters decode without knowing the message length, while the marker's shifts depend
 * on where it stands.
 */
#include "cipher/envelope.h"

#include <algorithm>
#include <utility>

#include "cipher/shift_cipher.h"

namespace cipher {

Text EncodePassword(TextView password) {
    return EncodeText(Text(password));
}

Text SealMessage(TextView message, TextView encodedPassword) {
    Text body;
    body.reserve(message.size() + EnvelopeOverhead);
    body.append(message);
    body.append(RefCodeMarker);
    Text envelope = EncodeText(std::move(body));
    envelope.append(encodedPassword);
    return envelope;
}

Text ReadReferencePassword(TextView received) {
    const std::size_t length = std::min(received.size(), PasswordLength);
    return DecodeText(Text(received.substr(received.size() - length)));
}

bool PasswordMatches(TextView typed, TextView reference) {
    return typed == reference;
}

bool HoldsRefCodeMarker(TextView text) {
    if (text.size() < EnvelopeOverhead) {
        return false;
    }
    // In a text of 50 characters the marker starts at 50 - 44 = 6.
    const std::size_t markerStart = text.size() - EnvelopeOverhead;
    return DecodesToMarker(text.substr(markerStart, RefCodeMarker.size()), markerStart);
}

bool DecodesToMarker(TextView slice, std::size_t charactersBefore) {
    return DecodeTextAt(Text(slice), charactersBefore) == RefCodeMarker;
}

Text OpenEnvelope(Text envelope) {
    // The shifts run on past the marker, so the last six characters generally do not read as the
    // password here.
    return DecodeText(std::move(envelope));
}

}  // namespace cipher
