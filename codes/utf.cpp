#include "codes/utf.h"

#include <utility>

#include "cipher/charset.h"
#include "codes/text_sink.h"

namespace codes {
namespace {

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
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

Utf8 ToUtf8(std::u16string_view text) {
    Utf8 result;
    result.text.reserve(text.size());
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ++position;
        char32_t c = text[i];
        if (cipher::IsHighSurrogate(text[i]) && i + 1 < text.size() &&
            cipher::IsLowSurrogate(text[i + 1])) {
            c = cipher::JoinSurrogates(text[i], text[i + 1]);
            ++i;
        } else if (cipher::IsHighSurrogate(text[i]) || cipher::IsLowSurrogate(text[i])) {
            c = 0xFFFD;
            if (result.brokenAt == 0) {
                result.brokenAt = position;
            }
        }
        AppendUtf8(c, result.text);
    }
    return result;
}

namespace {

// Calls emit(c) for each character of valid UTF-8; false at the first fault. Runs of ASCII,
// most of a message, skip the general decoding.
template <typename Emit>
bool Decode(std::string_view bytes, Emit&& emit) {
    for (std::size_t i = 0; i < bytes.size();) {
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
    if (!Decode(bytes, [&length](char32_t c) { length += c < 0x10000 ? 1 : 2; })) {
        return false;
    }
    char16_t* out = text.Allocate(length).data();
    Decode(bytes, [&out](char32_t c) {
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
