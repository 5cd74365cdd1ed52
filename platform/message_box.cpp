#include "platform/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "platform/application.h"
#include "platform/form.h"

namespace platform {

void MessageBox(const QString& text, const QString& title) {
    // A handler whose box the end closed goes on after it, and may reach for another.
    if (ProgramEnding()) {
        return;
    }
    QPointer<QWidget> owner = QApplication::activeWindow();
    if (owner == nullptr) {
        owner = Form::ActiveForm();
    }
    QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    // Screen readers name every picture; Qt leaves the box's icon unnamed.
    if (auto* icon = box.findChild<QLabel*>("qt_msgboxex_icon_label")) {
        icon->setAccessibleName(QMessageBox::tr("Information"));
    }
    // Without a window manager nothing hands the box the keyboard, and Return or Escape would
    // go nowhere.
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    box.exec();
    if (owner != nullptr && owner->isVisible()) {
        owner->activateWindow();
        if (focus != nullptr && focus->isVisible()) {
            focus->setFocus(Qt::OtherFocusReason);
        }
    }
}

}  // namespace platform
