#pragma once
// The ASCII armour: the binary file as padded base64 between BEGIN and END lines, 64 columns, so
// that it can travel as text. Reading is strict; forgiving pasted text is repair.h's business.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "age/bytes.h"
#include "age/failure.h"

namespace age {

inline constexpr std::string_view kArmorBegin = "-----BEGIN AGE ENCRYPTED FILE-----";
inline constexpr std::string_view kArmorEnd = "-----END AGE ENCRYPTED FILE-----";
inline constexpr std::size_t kArmorColumns = 64;

// BEGIN at byte 0 and a line break after END, as age writes it, with the caller's line break.
[[nodiscard]] std::string Armor(ByteView file, std::string_view lineBreak);

// Accepts LF or CR LF and whitespace around the block; refuses every other deviation.
[[nodiscard]] Result<Bytes> Dearmor(std::string_view text);

// The first `size` bytes or more of the armoured file (all of it when shorter), decoded from the
// first lines alone, so that the header can be read while the rest is still being decoded.
// Nothing when those lines are not armour; only Dearmor's verdict says the whole block is.
[[nodiscard]] std::optional<Bytes> DearmorStart(std::string_view text, std::size_t size);
[[nodiscard]] std::optional<Bytes> DearmorStart(std::u16string_view text, std::size_t size);

// Whether the line breaks of the block the text holds, with nothing but white space around it,
// stand where age writes them (every 64 characters, LF or CR LF throughout): a check that reads
// only the line breaks, before any work is spent on what looks like one block but is not.
[[nodiscard]] bool HasArmorLayout(std::u16string_view text);

// The most bytes the armour of a text of this many characters can hold.
[[nodiscard]] std::size_t MaxDearmoredLength(std::size_t textSize);

// Dearmor of armour as the windows hold text, into `out`, which has room for
// MaxDearmoredLength(text.size()): the file's length, or nothing when the text is not strict
// armour (what was written is then meaningless).
[[nodiscard]] std::optional<std::size_t> DearmorTo(std::u16string_view text,
                                                   std::span<std::uint8_t> out);

}  // namespace age
