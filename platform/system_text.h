#pragma once
// Between Qt's Unicode strings and the cipher's 8-bit text.

#include <QString>

#include "cipher/charset.h"

namespace platform {

[[nodiscard]] cipher::SystemTextResult ToSystemText(const QString& unicode);
[[nodiscard]] QString FromSystemText(cipher::TextView text);

}  // namespace platform
