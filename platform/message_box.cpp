#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/form.h"

namespace platform {

void MessageBox(const QString& text, const QString& title) {
    QPointer<QWidget> owner = QApplication::activeWindow();
    if (owner == nullptr) {
        owner = Form::ActiveForm();
    }
    QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    if (owner != nullptr && owner->isVisible()) {
        owner->activateWindow();
        if (focus != nullptr && focus->isVisible()) {
            focus->setFocus(Qt::OtherFocusReason);
        }
    }
}

}  // namespace platform
