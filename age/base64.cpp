#include "age/base64.h"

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

std::uint32_t SextetsOf(std::string_view group, bool& valid) {
    std::uint32_t bits = 0;
    for (char c : group) {
        const std::uint8_t value = kDecode[static_cast<unsigned char>(c)];
        valid &= value != kInvalid;
        bits = (bits << 6) | (value & 0x3F);
    }
    return bits;
}

// Unpadded core. A tail of 2 or 3 characters carries 1 or 2 bytes; its unused low bits must be
// zero, or several spellings would decode to the same bytes.
bool DecodeUnpadded(std::string_view text, Bytes& out) {
    const std::size_t tail = text.size() % 4;
    if (tail == 1) {
        return false;
    }
    const std::size_t whole = text.size() - tail;
    out.reserve(out.size() + whole / 4 * 3 + tail);
    bool valid = true;
    for (std::size_t i = 0; i < whole; i += 4) {
        const std::uint32_t bits = SextetsOf(text.substr(i, 4), valid);
        out.push_back(static_cast<std::uint8_t>(bits >> 16));
        out.push_back(static_cast<std::uint8_t>(bits >> 8));
        out.push_back(static_cast<std::uint8_t>(bits));
    }
    if (tail == 0) {
        return valid;
    }
    const std::uint32_t bits = SextetsOf(text.substr(whole), valid);
    if (tail == 2) {
        out.push_back(static_cast<std::uint8_t>(bits >> 4));
        return valid && (bits & 0x0F) == 0;
    }
    out.push_back(static_cast<std::uint8_t>(bits >> 10));
    out.push_back(static_cast<std::uint8_t>(bits >> 2));
    return valid && (bits & 0x03) == 0;
}

}  // namespace

void AppendBase64(ByteView bytes, Padding padding, std::string& text) {
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t bits = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text.push_back(kAlphabet[bits >> 18]);
        text.push_back(kAlphabet[(bits >> 12) & 0x3F]);
        text.push_back(kAlphabet[(bits >> 6) & 0x3F]);
        text.push_back(kAlphabet[bits & 0x3F]);
    }
    const std::size_t tail = bytes.size() - i;
    if (tail == 0) {
        return;
    }
    const std::uint32_t bits = (bytes[i] << 16) | (tail == 2 ? bytes[i + 1] << 8 : 0);
    text.push_back(kAlphabet[bits >> 18]);
    text.push_back(kAlphabet[(bits >> 12) & 0x3F]);
    if (tail == 2) {
        text.push_back(kAlphabet[(bits >> 6) & 0x3F]);
    }
    if (padding == Padding::kPadded) {
        text.append(3 - tail, '=');
    }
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
