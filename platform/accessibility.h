#pragma once
// What screen readers are told about the windows. Each window is a window named by its caption;
// a control is in the accessible tree exactly while the user can see it, so the working fields
// a window keeps hidden, or under another control, are never read out.

class QString;
class QWidget;

namespace platform {

class TextBox;

// Makes the program's own accessible interfaces known to Qt; the first window calls it.
void InstallAccessibility();

// The name a screen reader gives a control.
void SetAccessibleName(QWidget& control, const QString& name);
void SetAccessibleName(TextBox& box, const QString& name);

}  // namespace platform
