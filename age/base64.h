#pragma once
// Standard-alphabet base64, strict both ways: the header uses it unpadded, the armour padded, and
// both refuse any encoding other than the one canonical form, so that a file has exactly one
// spelling and the header MAC covers what was parsed.

#include <optional>
#include <string>
#include <string_view>

#include "age/bytes.h"

namespace age {

enum class Padding { kNone, kPadded };

[[nodiscard]] std::string EncodeBase64(ByteView bytes, Padding padding);
void AppendBase64(ByteView bytes, Padding padding, std::string& text);
// Writes EncodedLength(bytes.size(), padding) characters at `out`; returns the end.
char* EncodeBase64To(ByteView bytes, Padding padding, char* out);

// Appends to `out`; on refusal `out` may hold a partial result, which callers discard.
[[nodiscard]] bool DecodeBase64(std::string_view text, Padding padding, Bytes& out);

[[nodiscard]] std::optional<Bytes> DecodeBase64(std::string_view text, Padding padding);

constexpr std::size_t EncodedLength(std::size_t byteCount, Padding padding) {
    return padding == Padding::kPadded ? (byteCount + 2) / 3 * 4 : (byteCount * 4 + 2) / 3;
}

}  // namespace age
