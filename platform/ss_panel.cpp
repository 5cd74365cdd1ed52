/*
 * Paints a raised panel and makes clicks out of plain mouse events. A left press is remembered in
 * pressed_, and the matching release emits Click.
 */
#include "platform/ss_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/application.h"
#include "platform/bevel.h"
#include "platform/control.h"

namespace platform {

SSPanel::SSPanel(QWidget* container, const Twips& box, const PanelLook& look)
    : QWidget(container), look_(look) {
    setFont(MakeFont(look.font));
    Place(*this, box);
}

void SSPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(FromBgr(ButtonFace)));
    DrawBevel(painter, rect(), BevelDirection::Raised, look_.bevelWidth);
    if (!look_.caption.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter, look_.caption);
    }
}

void SSPanel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void SSPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // letting go outside cancels the click.
    const bool clicked = pressed_ && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    // Cleared before the signal, so that Click's listeners run with no press pending.
    pressed_ = false;
    if (clicked && !ProgramEnding()) {
        emit Click();
    }
}

}  // namespace platform
