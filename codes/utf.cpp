#include "codes/utf.h"

#include "age/secret_bytes.h"

namespace codes {
namespace {

bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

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

void AppendUtf16(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out.push_back(char16_t(c));
    } else {
        out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
        out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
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
        if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHigh(text[i]) || IsLow(text[i])) {
            c = 0xFFFD;
            if (result.brokenAt == 0) {
                result.brokenAt = position;
            }
        }
        AppendUtf8(c, result.text);
    }
    return result;
}

// What was decoded before a refusal is wiped: the bytes may be an opened secret.
std::optional<std::u16string> FromUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    const auto refuse = [&text]() -> std::optional<std::u16string> {
        age::Wipe(text);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = ReadLead(static_cast<unsigned char>(bytes[i]));
        if (!lead || bytes.size() - i < std::size_t(lead->length)) {
            return refuse();
        }
        char32_t c = lead->bits;
        for (int k = 1; k < lead->length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return refuse();
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (c < lead->minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return refuse();
        }
        AppendUtf16(c, text);
        i += std::size_t(lead->length);
    }
    return text;
}

}  // namespace codes
