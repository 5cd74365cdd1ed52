#include "platform/system_text.h"

#include <array>

namespace platform {
namespace {

// Every character of the set is in the Basic Multilingual Plane: one UTF-16 unit per byte.
const std::array<char16_t, 256>& UnitOfByte() {
    static const std::array<char16_t, 256> units = [] {
        std::array<char16_t, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            table[byte] = char16_t(cipher::CodePointOfByte(static_cast<unsigned char>(byte)));
        }
        return table;
    }();
    return units;
}

}  // namespace

cipher::SystemTextResult ToSystemText(const QString& unicode) {
    return cipher::ToSystemText(
        std::u16string_view(reinterpret_cast<const char16_t*>(unicode.utf16()), unicode.size()));
}

// Straight into the QString: a many-megabyte text is not built twice.
QString FromSystemText(cipher::TextView text) {
    const std::array<char16_t, 256>& units = UnitOfByte();
    QString unicode(qsizetype(text.size()), Qt::Uninitialized);
    QChar* out = unicode.data();
    for (const char byte : text) {
        *out++ = QChar(units[static_cast<unsigned char>(byte)]);
    }
    return unicode;
}

}  // namespace platform
