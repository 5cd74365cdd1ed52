#include "cipher/charset.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace cipher {
namespace {

// 0x80 to 0x9F; the rest of the 256 are the Unicode code points of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> MakeByteToUnicode() {
    std::array<char16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        table[i] = (i >= 0x80 && i < 0xA0) ? kHighControls[i - 0x80] : static_cast<char16_t>(i);
    }
    return table;
}

constexpr std::array<char16_t, 256> kByteToUnicode = MakeByteToUnicode();

// Every code point the set carries lies below this.
constexpr char32_t kCarriedBelow = 0x2130;

// The byte of each code point below kCarriedBelow, or -1: one lookup, where searching the 32
// others was the slow part of converting an envelope, which holds many of them.
constexpr std::array<std::int16_t, kCarriedBelow> MakeUnicodeToByte() {
    std::array<std::int16_t, kCarriedBelow> table{};
    table.fill(-1);
    for (unsigned i = 0; i < 256; ++i) {
        table[kByteToUnicode[i]] = static_cast<std::int16_t>(i);
    }
    return table;
}

constexpr std::array<std::int16_t, kCarriedBelow> kUnicodeToByte = MakeUnicodeToByte();

}  // namespace

char32_t CodePointOfByte(unsigned char byte) {
    return kByteToUnicode[byte];
}

std::optional<unsigned char> ByteOfCodePoint(char32_t codePoint) {
    if (codePoint >= kCarriedBelow || kUnicodeToByte[codePoint] < 0) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(kUnicodeToByte[codePoint]);
}

namespace {

// A unit that is its own byte: all but the 32 that Windows-1252 gives other characters.
bool IsOwnByte(char16_t unit) {
    return (unit <= 0xFF) & (unsigned(unit) - 0x80u >= 0x20u);
}

// Blocks of units that are all their own bytes, as most text is, tested and narrowed with
// vector instructions; returns where the first block that is not begins.
std::size_t NarrowOwnBytes(std::u16string_view unicode, char* out) {
    constexpr std::size_t kBlock = 32;
    std::size_t i = 0;
    for (; unicode.size() - i >= kBlock; i += kBlock) {
        unsigned own = 1;
        for (std::size_t k = 0; k < kBlock; ++k) {
            own &= unsigned(IsOwnByte(unicode[i + k]));
        }
        if (own == 0) {
            break;
        }
        for (std::size_t k = 0; k < kBlock; ++k) {
            out[i + k] = static_cast<char>(unicode[i + k]);
        }
    }
    return i;
}

}  // namespace

// Sized once and written by index: most characters are their own byte.
SystemTextResult ToSystemText(std::u16string_view unicode) {
    SystemTextResult result;
    result.text.resize(unicode.size());
    char* const text = result.text.data();
    char* out = text;
    for (std::size_t i = 0; i < unicode.size();) {
        const std::size_t own = NarrowOwnBytes(unicode.substr(i), out);
        i += own;
        out += own;
        // The block that held another character: each unit looked up without a branch, as an
        // envelope, which holds many such characters, needs; one at a time only to name a
        // character the set cannot carry (a pair never is in it).
        const std::size_t end = std::min(unicode.size(), i + 32);
        int carried = 0;
        for (std::size_t k = i; k < end; ++k) {
            const char16_t unit = unicode[k];
            const int byte = unit < kCarriedBelow ? kUnicodeToByte[unit] : -1;
            out[k - i] = static_cast<char>(byte);
            carried |= byte;
        }
        if (carried >= 0) {
            out += end - i;
            i = end;
            continue;
        }
        while (i < end) {
            const char16_t unit = unicode[i++];
            if (IsOwnByte(unit)) {
                *out++ = static_cast<char>(unit);
                continue;
            }
            char32_t codePoint = unit;
            if (IsHighSurrogate(unit) && i < unicode.size() && IsLowSurrogate(unicode[i])) {
                codePoint = JoinSurrogates(unit, unicode[i]);
            }
            const auto byte = ByteOfCodePoint(codePoint);
            if (!byte) {
                // Every character before was one unit and one byte; a pair is never in the set.
                const std::size_t position = std::size_t(out - text) + 1;
                result.text.clear();
                result.refused = Unrepresentable{codePoint, position};
                return result;
            }
            *out++ = static_cast<char>(*byte);
        }
    }
    return result;
}

std::u16string FromSystemText(TextView text) {
    std::u16string unicode(text.size(), u'\0');
    FromSystemText(text, unicode);
    return unicode;
}

// Blocks of ASCII, as a decoded message mostly is, are widened in vector instructions; the
// others go through the table.
void FromSystemText(TextView text, std::span<char16_t> unicode) {
    constexpr std::size_t kBlock = 32;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    for (; text.size() - i >= kBlock; i += kBlock) {
        unsigned high = 0;
        for (std::size_t k = 0; k < kBlock; ++k) {
            high |= bytes[i + k];
        }
        if (high < 0x80) {
            for (std::size_t k = 0; k < kBlock; ++k) {
                unicode[i + k] = bytes[i + k];
            }
            continue;
        }
        for (std::size_t k = 0; k < kBlock; ++k) {
            unicode[i + k] = kByteToUnicode[bytes[i + k]];
        }
    }
    for (; i < text.size(); ++i) {
        unicode[i] = kByteToUnicode[bytes[i]];
    }
}

}  // namespace cipher
