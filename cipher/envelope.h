#pragma once
// The envelope: the message and a marker encoded in one call, followed by the password encoded
// in a call of its own. Plain text with no header, length or checksum, so it survives e-mail.

#include <cstddef>
#include <string_view>

#include "cipher/text.h"

namespace cipher {

inline constexpr std::size_t PasswordLength = 6;

// 22 spaces, "<<<Ref Code >>>", one space.
inline constexpr std::string_view RefCodeMarker = "                      <<<Ref Code >>> ";
static_assert(RefCodeMarker.size() == 38);

// Everything an envelope adds to the message.
inline constexpr std::size_t EnvelopeOverhead = RefCodeMarker.size() + PasswordLength;

[[nodiscard]] Text EncodePassword(TextView password);

[[nodiscard]] Text SealMessage(TextView message, TextView encodedPassword);

// The last six characters (all of a shorter text), decoded in a call of their own.
[[nodiscard]] Text ReadReferencePassword(TextView received);

// Exact comparison: same length, same characters, case counts, nothing trimmed.
[[nodiscard]] bool PasswordMatches(TextView typed, TextView reference);

// Whether the text's decoding holds RefCodeMarker exactly where an envelope has it, 38
// characters before the last six. A text changed on its way or not sealed by this program
// fails this, whatever password it carries.
[[nodiscard]] bool HoldsRefCodeMarker(TextView text);

// The same for `slice`, the 38 characters standing `charactersBefore` from the start of a text.
[[nodiscard]] bool DecodesToMarker(TextView slice, std::size_t charactersBefore);

// The whole received text decoded in one call: message, marker, then the reference code.
[[nodiscard]] Text OpenEnvelope(Text envelope);

}  // namespace cipher
