#pragma once
// Between Qt's Unicode strings, the cipher's 8-bit text and the plain UTF-16 of the layers below.

#include <QString>
#include <string>
#include <string_view>

#include "cipher/charset.h"

namespace platform {

[[nodiscard]] cipher::SystemTextResult ToSystemText(const QString& unicode);
[[nodiscard]] QString FromSystemText(cipher::TextView text);

// The string's own characters, not a copy: valid while the string lives unchanged.
[[nodiscard]] inline std::u16string_view Utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}
[[nodiscard]] inline QString FromUtf16(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

}  // namespace platform
