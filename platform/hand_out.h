#pragma once
// Handing out a sealed text: it is on the clipboard only once the window system took it. A
// Wayland compositor may refuse a selection (mutter does while none of the program's windows
// has the keyboard focus, as when the user moved to another window while Code 2 was sealing).

#include <QObject>
#include <QString>
#include <functional>

namespace platform {

enum class HandedOut {
    OnClipboard,
    Refused,  // refused even with one of the program's windows in front
};

// Places the text on the clipboard (Clipboard::SetText) and calls done once the window system
// has it: at once where it took it, or, where it refused it while the program lacked the focus,
// as soon as a window of the program has the focus again and the text is offered anew. done
// runs on the user-interface thread, and not at all once context is gone.
void HandOutText(QObject* context, const QString& text, std::function<void(HandedOut)> done);

}  // namespace platform
