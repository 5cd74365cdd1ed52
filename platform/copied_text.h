#pragma once
// The user's own copy of text a window shows, which may be a decrypted message. It may be
// pasted elsewhere, but no clipboard manager is meant to keep it:
// - it carries every hint that the desktops' managers honour (KDE's Klipper, GNOME's history
//   extensions and CopyQ from 7.1 read x-kde-passwordManagerHint; CopyQ 6.4, Debian 12's,
//   reads only its own application/x-copyq-hidden);
// - while the program runs the clipboard is watched: when the copy is still on it, whoever
//   owns it now (a manager takes it over, or puts it back from its history once the clipboard
//   is empty), Clear replaces it with an empty text. The program clears at "Return To Main
//   Menu", at its end and 30 seconds after the copy;
// - managers that keep it all the same (clipboard_managers.h) are told apart, so that the user
//   can be told once.

#include <QString>
#include <chrono>

namespace platform::CopiedText {

inline constexpr std::chrono::milliseconds kClearAfter{30000};

// Puts the copy on the clipboard and starts watching it.
void Put(const QString& text);

// Where the copy is still on the clipboard, replaces it with an empty text; otherwise leaves
// the clipboard alone.
void Clear();

// Whether the clipboard now holds the empty text that replaced a copy, and a manager runs that
// would put the copy back from its history once the clipboard is left empty: the empty text
// must then outlive the program.
bool EmptyTextMustStay();

// The program put a text of its own on the clipboard (Clipboard::SetText): the watch ends, so
// that an envelope handed out after a copy is never taken for the copy.
void Superseded();

// At the end of the program, where the empty text need not stay: the program's own empty text
// is withdrawn from the clipboard, the window system told before the program goes, so that
// no client is left offered a selection whose owner is gone.
void Withdraw();

// tell() runs once in a run, between events, the first time a copy is made or watched while
// a manager that ignores the hints runs.
void OnManagerIgnoresHints(void (*tell)());

// For tests: the delay after which a copy is cleared, and a fresh start.
void SetClearAfterForTests(std::chrono::milliseconds delay);
void ResetForTests();

}  // namespace platform::CopiedText
