#pragma once
// The system clipboard in plain text. The text is Unicode, exactly as another program left it;
// system_text.h turns it into the cipher's 8-bit text and says what cannot be carried.

#include <QString>

namespace platform::Clipboard {

// Empty when the clipboard holds no text.
QString GetText();
void SetText(const QString& text);

}  // namespace platform::Clipboard
