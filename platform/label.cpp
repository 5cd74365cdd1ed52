#include "platform/label.h"

#include "platform/control.h"

namespace platform {

Label::Label(QWidget* container, const Twips& box, const LabelLook& look, const QString& caption)
    : QLabel(container) {
    setTextFormat(Qt::PlainText);
    setText(caption);
    setFont(MakeFont(look.font));
    setWordWrap(look.wordWrap);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, FromBgr(look.foreground));
    if (look.background) {
        colours.setColor(QPalette::Window, FromBgr(*look.background));
        setAutoFillBackground(true);
    }
    setPalette(colours);
    if (look.border) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
    Place(*this, box);
    StackAsGraphical(*this);
}

}  // namespace platform
