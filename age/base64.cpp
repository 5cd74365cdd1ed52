#include "age/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace age {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

// Four characters as 24 bits; `valid` is cleared if any of them is outside the alphabet.
std::uint32_t DecodeGroup(const char* group, std::size_t count, bool& valid) {
    std::uint32_t bits = 0;
    std::uint8_t seen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t value = kDecode[static_cast<unsigned char>(group[i])];
        seen |= value;
        bits = (bits << 6) | (value & 0x3F);
    }
    valid &= (seen & 0x80) == 0;
    return bits << (6 * (4 - count));
}

// Unpadded core. A tail of 2 or 3 characters carries 1 or 2 bytes; its unused low bits must be
// zero, or several spellings would decode to the same bytes.
bool DecodeUnpadded(std::string_view text, Bytes& out) {
    const std::size_t tail = text.size() % 4;
    if (tail == 1) {
        return false;
    }
    const std::size_t groups = text.size() / 4;
    const std::size_t start = out.size();
    out.resize(start + groups * 3 + (tail == 0 ? 0 : tail - 1));
    std::uint8_t* next = out.data() + start;
    bool valid = true;
    for (std::size_t i = 0; i < groups; ++i) {
        const std::uint32_t bits = DecodeGroup(text.data() + 4 * i, 4, valid);
        *next++ = static_cast<std::uint8_t>(bits >> 16);
        *next++ = static_cast<std::uint8_t>(bits >> 8);
        *next++ = static_cast<std::uint8_t>(bits);
    }
    if (tail == 0) {
        return valid;
    }
    const std::uint32_t bits = DecodeGroup(text.data() + 4 * groups, tail, valid);
    *next++ = static_cast<std::uint8_t>(bits >> 16);
    if (tail == 3) {
        *next = static_cast<std::uint8_t>(bits >> 8);
    }
    const std::uint32_t unused = tail == 2 ? 0xFFFF : 0xFF;
    return valid && (bits & unused) == 0;
}

}  // namespace

char* EncodeBase64To(ByteView bytes, Padding padding, char* next) {
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t bits = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        *next++ = kAlphabet[bits >> 18];
        *next++ = kAlphabet[(bits >> 12) & 0x3F];
        *next++ = kAlphabet[(bits >> 6) & 0x3F];
        *next++ = kAlphabet[bits & 0x3F];
    }
    const std::size_t tail = bytes.size() - i;
    if (tail == 0) {
        return next;
    }
    const std::uint32_t bits = (bytes[i] << 16) | (tail == 2 ? bytes[i + 1] << 8 : 0);
    *next++ = kAlphabet[bits >> 18];
    *next++ = kAlphabet[(bits >> 12) & 0x3F];
    if (tail == 2) {
        *next++ = kAlphabet[(bits >> 6) & 0x3F];
    }
    if (padding == Padding::kPadded) {
        next = std::fill_n(next, 3 - tail, '=');
    }
    return next;
}

void AppendBase64(ByteView bytes, Padding padding, std::string& text) {
    const std::size_t start = text.size();
    text.resize(start + EncodedLength(bytes.size(), padding));
    EncodeBase64To(bytes, padding, text.data() + start);
}

std::string EncodeBase64(ByteView bytes, Padding padding) {
    std::string text;
    text.reserve(EncodedLength(bytes.size(), Padding::kPadded));
    AppendBase64(bytes, padding, text);
    return text;
}

bool DecodeBase64(std::string_view text, Padding padding, Bytes& out) {
    if (padding == Padding::kNone) {
        return DecodeUnpadded(text, out);
    }
    if (text.size() % 4 != 0) {
        return false;
    }
    std::size_t padCount = 0;
    while (padCount < 2 && padCount < text.size() && text[text.size() - 1 - padCount] == '=') {
        ++padCount;
    }
    const std::string_view data = text.substr(0, text.size() - padCount);
    // Exactly the padding the data length calls for: "xx==" or "xxx=", nothing else.
    if (padCount != (4 - data.size() % 4) % 4) {
        return false;
    }
    return DecodeUnpadded(data, out);
}

std::optional<Bytes> DecodeBase64(std::string_view text, Padding padding) {
    Bytes out;
    if (!DecodeBase64(text, padding, out)) {
        return std::nullopt;
    }
    return out;
}

}  // namespace age
