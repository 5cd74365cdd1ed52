#include "codes/utf.h"

#include <utility>

#include "cipher/charset.h"
#include "codes/text_sink.h"

namespace codes {
namespace {

std::size_t Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

char* WriteUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// Calls emit(c, position, broken) for each character, a half of a pair standing alone as U+FFFD
// with broken set; position counts characters from 1.
template <typename Emit>
void EachCharacter(std::u16string_view text, Emit&& emit) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ++position;
        if (cipher::IsHighSurrogate(text[i]) && i + 1 < text.size() &&
            cipher::IsLowSurrogate(text[i + 1])) {
            emit(cipher::JoinSurrogates(text[i], text[i + 1]), position, false);
            ++i;
        } else if (cipher::IsHighSurrogate(text[i]) || cipher::IsLowSurrogate(text[i])) {
            emit(char32_t(0xFFFD), position, true);
        } else {
            emit(char32_t(text[i]), position, false);
        }
    }
}

// The length of the sequence a lead byte starts, and the smallest value it may encode.
struct Lead {
    int length;
    char32_t bits;
    char32_t minimum;
};

std::optional<Lead> ReadLead(unsigned char byte) {
    if (byte < 0x80) {
        return Lead{1, byte, 0};
    }
    if ((byte & 0xE0) == 0xC0) {
        return Lead{2, char32_t(byte & 0x1F), 0x80};
    }
    if ((byte & 0xF0) == 0xE0) {
        return Lead{3, char32_t(byte & 0x0F), 0x800};
    }
    if ((byte & 0xF8) == 0xF0) {
        return Lead{4, char32_t(byte & 0x07), 0x10000};
    }
    return std::nullopt;
}

}  // namespace

// Measured first and written into storage of exactly that size: a string that grew as it was
// written would give up each smaller buffer, with the secret in it, unwiped.
Utf8 ToUtf8(std::u16string_view text) {
    Utf8 result;
    std::size_t length = 0;
    EachCharacter(text, [&](char32_t c, std::size_t position, bool broken) {
        length += Utf8Length(c);
        if (broken && result.brokenAt == 0) {
            result.brokenAt = position;
        }
    });
    result.text.resize(length);
    char* out = result.text.data();
    EachCharacter(text, [&out](char32_t c, std::size_t, bool) { out = WriteUtf8(c, out); });
    return result;
}

namespace {

constexpr std::size_t kAsciiBlock = 32;

// Whether the block at `at` is all ASCII, tested without early exits inside it, so that it
// runs in vector instructions.
bool AsciiBlock(const char* at) {
    unsigned high = 0;
    for (std::size_t k = 0; k < kAsciiBlock; ++k) {
        high |= static_cast<unsigned char>(at[k]);
    }
    return high < 0x80;
}

// Calls emit(c) for each character of valid UTF-8, or emitAscii(block) for a block of
// kAsciiBlock ASCII bytes, most of a message; false at the first fault.
template <typename EmitAscii, typename Emit>
bool Decode(std::string_view bytes, EmitAscii&& emitAscii, Emit&& emit) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes.size() - i >= kAsciiBlock && AsciiBlock(bytes.data() + i)) {
            emitAscii(bytes.data() + i);
            i += kAsciiBlock;
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            emit(char32_t(byte));
            ++i;
            continue;
        }
        const auto lead = ReadLead(byte);
        if (!lead || bytes.size() - i < std::size_t(lead->length)) {
            return false;
        }
        char32_t c = lead->bits;
        for (int k = 1; k < lead->length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (c < lead->minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        emit(c);
        i += std::size_t(lead->length);
    }
    return true;
}

}  // namespace

// Checked and measured first, so the sink is asked once for the exact length and nothing of a
// refused text is ever written.
bool FromUtf8(std::string_view bytes, TextSink& text) {
    std::size_t length = 0;
    if (!Decode(
            bytes, [&length](const char*) { length += kAsciiBlock; },
            [&length](char32_t c) { length += c < 0x10000 ? 1 : 2; })) {
        return false;
    }
    char16_t* out = text.Allocate(length).data();
    const auto widen = [&out](const char* block) {
        for (std::size_t k = 0; k < kAsciiBlock; ++k) {
            out[k] = char16_t(block[k]);
        }
        out += kAsciiBlock;
    };
    Decode(bytes, widen, [&out](char32_t c) {
        if (c < 0x10000) {
            *out++ = char16_t(c);
        } else {
            *out++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    });
    return true;
}

std::optional<std::u16string> FromUtf8(std::string_view bytes) {
    U16StringSink text;
    if (!FromUtf8(bytes, text)) {
        return std::nullopt;
    }
    return std::move(text.text);
}

}  // namespace codes
