#pragma once
// A modal box with a text, a title, an information icon and one OK button. Returns when the
// user presses OK, with the window that was active before active again and its focus restored:
// the window system hands activation to nobody when a modal box closes.

#include <QString>

namespace platform {

void MessageBox(const QString& text, const QString& title);

}  // namespace platform
