#pragma once
// On X11 the clipboard's text lives in the program that set it and is gone when it exits. A
// user who seals a message, ends the program and then pastes into the e-mail would get nothing,
// so at the end the text is handed on: to the desktop's clipboard manager when one runs (Qt
// speaks its protocol as the application closes), otherwise to a small background process that
// serves it until another program takes the clipboard.

namespace platform {

// Call while the program still owns the clipboard, before the application object goes.
void KeepClipboardAfterExit();

}  // namespace platform
