#include "platform/label.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/control.h"
#include "platform/wipe.h"

namespace platform {
namespace {
// Below this a caption is no longer worth reading; it is clipped instead.
constexpr double kSmallestPoints = 6;
}  // namespace

Label::Label(QWidget* container, const Twips& box, const LabelLook& look, const QString& caption)
    : QLabel(container), fontSpec_(look.font), border_(look.border) {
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
        // Keeps the caption clear of the line, which paintEvent draws.
        setContentsMargins(1, 1, 1, 1);
    }
    Place(*this, box);
    StackAsGraphical(*this);
    FitCaption();
}

// The old caption is wiped once the label lets go of it: hidden labels hold working values.
void Label::SetCaption(const QString& caption) {
    QString before = text();
    setText(caption);
    FitCaption();
    Release(before);
}

void Label::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    FitCaption();
}

void Label::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (border_) {
        // The classic single line is black whatever the caption's colour; a frame in the text
        // colour would vanish against a ground of that colour.
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Label::FitCaption() {
    QFont font = MakeFont(fontSpec_);
    if (wordWrap()) {
        const QRect box = contentsRect();
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        while (font.pointSizeF() > kSmallestPoints &&
               QFontMetrics(font).boundingRect(box, flags, text()).height() > box.height()) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
        }
    }
    setFont(font);
}

}  // namespace platform
