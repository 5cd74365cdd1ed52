#pragma once
// The text the program handed out must still be on the clipboard after the program ends, so
// that a user who seals a message, closes Quillmoor and then pastes into the e-mail gets it.
// Window systems keep a clipboard's text in the program that set it, so at the end:
// - X11: a clipboard manager, when one runs, takes the text as the application closes (Qt
//   speaks its protocol); otherwise a small process of our own, quillmoor-clipboard, serves it
//   until another program takes the clipboard.
// - Wayland: a client may set the selection only while it has the keyboard focus, so no helper
//   could take over; the program's own process, its windows gone, goes on serving the text and
//   ends once another client takes the selection.
// Nothing is ever written to a file on the way. Where a manager keeps a history, the empty text
// that replaced the user's copy of a decrypted message outlives the program in the same way.

namespace platform {

enum class AfterWindowsClose {
    EndNow,
    ServeUntilTaken,  // the event loop must go on; it ends when another client takes the selection
};

// Call while the program still owns the clipboard, before its windows close.
[[nodiscard]] AfterWindowsClose KeepClipboardAfterExit();

}  // namespace platform
