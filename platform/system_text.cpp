#include "platform/system_text.h"

namespace platform {

cipher::SystemTextResult ToSystemText(const QString& unicode) {
    return cipher::ToSystemText(
        std::u16string_view(reinterpret_cast<const char16_t*>(unicode.utf16()), unicode.size()));
}

QString FromSystemText(cipher::TextView text) {
    const std::u16string unicode = cipher::FromSystemText(text);
    return QString(reinterpret_cast<const QChar*>(unicode.data()), qsizetype(unicode.size()));
}

}  // namespace platform
