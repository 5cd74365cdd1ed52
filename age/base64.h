#pragma once
// Standard-alphabet base64, strict both ways: the header uses it unpadded, the armour padded, and
// both refuse any encoding other than the one canonical form, so that a file has exactly one
// spelling and the header MAC covers what was parsed. Table-driven and written straight where the
// caller wants it, 8-bit or UTF-16, because the armour of a long message is mostly base64.

#include <cstdint>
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
char16_t* EncodeBase64To(ByteView bytes, Padding padding, char16_t* out);

// Appends to `out`; on refusal `out` is as it was.
[[nodiscard]] bool DecodeBase64(std::string_view text, Padding padding, Bytes& out);

[[nodiscard]] std::optional<Bytes> DecodeBase64(std::string_view text, Padding padding);

// Writes the bytes at `out`, which has room for MaxDecodedLength(text.size()); the answer is how
// many, or nothing when the text is not the canonical encoding (what was written is then
// meaningless).
[[nodiscard]] std::optional<std::size_t> DecodeBase64To(std::string_view text, Padding padding,
                                                        std::uint8_t* out);
[[nodiscard]] std::optional<std::size_t> DecodeBase64To(std::u16string_view text, Padding padding,
                                                        std::uint8_t* out);

constexpr std::size_t EncodedLength(std::size_t byteCount, Padding padding) {
    return padding == Padding::kPadded ? (byteCount + 2) / 3 * 4 : (byteCount * 4 + 2) / 3;
}

constexpr std::size_t MaxDecodedLength(std::size_t characterCount) {
    return characterCount / 4 * 3 + 2;
}

}  // namespace age
