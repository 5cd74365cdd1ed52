#pragma once
// The system clipboard in plain text. The text is Unicode, exactly as another program left it;
// system_text.h turns it into the cipher's 8-bit text and says what cannot be carried.

#include <QString>

namespace platform::Clipboard {

// Empty when the clipboard holds no text.
QString GetText();

// What the program hands out (an envelope, a received text): it stays on the clipboard after
// the program ends, until another program replaces it.
void SetText(const QString& text);

// The user's own copy of text a window shows, which may be a decrypted message: marked secret
// for clipboard managers and watched while the program runs (copied_text.h).
void CopyText(const QString& text);

// A copy made by CopyText that is still on the clipboard, whoever serves it now, is replaced
// with an empty text: at "Return To Main Menu" and at the end of the program.
void ForgetCopiedText();

// Whether the clipboard still holds the last text SetText placed there.
bool HoldsHandedOutText();

}  // namespace platform::Clipboard
