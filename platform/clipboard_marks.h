#pragma once
// How the user's own copy of a window's text is marked secret on the clipboard, in each
// system's own convention, so that clipboard managers and histories leave it out.

class QMimeData;

namespace platform::Clipboard {

void MarkSecret(QMimeData& data);

}  // namespace platform::Clipboard
