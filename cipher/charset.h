#pragma once
// The system's 8-bit character set, Windows-1252, and its one mapping to and from Unicode.
// The five bytes Windows-1252 leaves undefined map to the C1 controls of the same value, so all
// 256 byte values have distinct code points and every text survives the round trip.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cipher/text.h"

namespace cipher {

// A character the system's set cannot carry, and where it stands (1 = first character; a
// surrogate pair counts as one character, a lone surrogate is a character of its own).
struct Unrepresentable {
    char32_t codePoint;
    std::size_t position;
};

struct [[nodiscard]] SystemTextResult {
    Text text;
    std::optional<Unrepresentable> refused;

    bool ok() const { return !refused.has_value(); }
};

// The two halves of a UTF-16 character pair, and the character they make together.
[[nodiscard]] constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
[[nodiscard]] constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
[[nodiscard]] constexpr char32_t JoinSurrogates(char16_t high, char16_t low) {
    return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
}

[[nodiscard]] char32_t CodePointOfByte(unsigned char byte);
[[nodiscard]] std::optional<unsigned char> ByteOfCodePoint(char32_t codePoint);

// UTF-16 to system text; stops at the first character it cannot carry and reports it.
[[nodiscard]] SystemTextResult ToSystemText(std::u16string_view unicode);
[[nodiscard]] std::u16string FromSystemText(TextView text);
// The same into storage of exactly text.size() units that the caller owns: every character of
// the set is one UTF-16 unit.
void FromSystemText(TextView text, std::span<char16_t> unicode);

}  // namespace cipher
