/*
 * Paints a push button by hand and turns Qt's clicked signal into Click. Mouse and keyboard
 * presses alike go through the base class's clicked, which the constructor connects to Clicked, so
 * the check for a program that is ending stands in one place. Painting reads the pressed, enabled
 * and focus states from the base class.
 */
#include "platform/ss_command.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "platform/application.h"
#include "platform/bevel.h"
#include "platform/control.h"

namespace platform {

SSCommand::SSCommand(QWidget* container, const Twips& box, const QString& caption,
                     const FontSpec& font)
    : QAbstractButton(container) {
    setText(caption);
    setFont(MakeFont(font));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    Place(*this, box);
    connect(this, &QAbstractButton::clicked, this, &SSCommand::Clicked);
}

void SSCommand::Clicked() {
    if (!ProgramEnding()) {
        emit Click();
    }
}

// Space presses the button as Qt's buttons do; Return and Enter press it too, as on the
// classic platform.
void SSCommand::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, which is therefore ignored; with Ctrl,
    // Shift or Alt held the key goes to Qt instead.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key clicks once, and its repeats are swallowed.
        if (!event->isAutoRepeat()) {
            click();
        }
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SSCommand::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool down = isDown();
    painter.fillRect(rect(), QColor(FromBgr(ButtonFace)));
    painter.setPen(Qt::black);
    // A one-pixel outline covers one pixel more than the rectangle's size, so without the
    // adjustment its right and bottom sides would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    DrawBevel(painter, inside, down ? BevelDirection::Inset : BevelDirection::Raised, 2);
    // The caption sinks with the button.
    QRect captionBox = inside.adjusted(3, 2, -3, -2);
    if (down) {
        captionBox.translate(1, 1);
    }
    painter.setPen(isEnabled() ? Qt::black : Qt::gray);
    painter.drawText(captionBox, Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QPen dotted(Qt::black);
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(captionBox.adjusted(1, 0, -2, -1));
    }
}

}  // namespace platform
