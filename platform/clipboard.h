#pragma once
// The system clipboard in plain text. The text is Unicode, exactly as another program left it;
// system_text.h turns it into the cipher's 8-bit text and says what cannot be carried.

#include <QByteArray>
#include <QString>

namespace platform::Clipboard {

// Empty when the clipboard holds no text.
QString GetText();

// The same text in UTF-8, as X11 hands it over: what SetText left there comes as it is held,
// with no conversion.
QByteArray GetTextAsUtf8();

// What reading the clipboard found. Qt's own reading answers an empty text for a clipboard
// whose owner did not hand its text over in time, as for one that holds none; a window that is
// to say why it has nothing to open needs to know which.
enum class ReadStatus {
    kText,        // the text, exactly as the owner gave it
    kNoText,      // the clipboard holds no text
    kUnreadable,  // another program holds text but did not hand it over
    kTooLarge,    // more than kMostReceivedLength: not taken in at all
};

struct Reading {
    ReadStatus status = ReadStatus::kNoText;
    QString text;  // empty unless kText
};

// Twice the largest sealed text, 64 MiB: room for the e-mail around it and a reply's quoting.
inline constexpr qsizetype kMostReceivedLength = qsizetype{128} << 20;

// The text on the clipboard, as another program or this one left it. On X11 a slow owner is
// waited for as long as it keeps answering, and a text too large is refused before it is sent.
[[nodiscard]] Reading ReadText();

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
