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
// for clipboard managers (as password managers mark theirs, so the manager keeps no history of
// it) and gone with the program, never handed to a process that outlives it.
void CopyText(const QString& text);

// At the end of the program: a copy made by CopyText that is still on the clipboard is taken off
// it, so that the toolkit's save-on-exit hand-over to a clipboard manager has nothing to give.
void ForgetCopiedText();

// Whether the clipboard still holds the last text SetText placed there.
bool HoldsHandedOutText();

}  // namespace platform::Clipboard
