#include "platform/paragraphs.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

#include "platform/control.h"

namespace platform {
namespace {

// Below this a text is no longer worth reading; it is clipped instead.
constexpr double kSmallestPoints = 6;
// Between a box's line and its text, as a bordered label keeps it.
constexpr int kPadding = 1;

int Inside(const QRect& box, bool border) {
    return box.height() - 2 * (kPadding + (border ? 1 : 0));
}

// The height the text takes wrapped to width in font.
qreal TextHeight(const QString& text, const QFont& font, int width) {
    QTextDocument scratch;
    scratch.setDocumentMargin(0);
    scratch.setDefaultFont(font);
    scratch.setPlainText(text);
    scratch.setTextWidth(width);
    return scratch.size().height();
}

QFont FittedFont(const QString& text, const FontSpec& wanted, const QRect& box, bool border) {
    QFont font = MakeFont(wanted);
    const int width = box.width() - 2 * (kPadding + (border ? 1 : 0));
    while (font.pointSizeF() > kSmallestPoints &&
           TextHeight(text, font, width) > Inside(box, border)) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    return font;
}

}  // namespace

Paragraphs::Paragraphs(QWidget* container, const Twips& box, const ParagraphsLook& look,
                       const std::vector<Paragraph>& paragraphs)
    : QTextEdit(container) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, FromBgr(look.ground));
    colours.setColor(QPalette::Text, FromBgr(look.foreground));
    setPalette(colours);
    Place(*this, box);
    Fill(look, paragraphs, box);
}

// Each paragraph is a block of the document, set in from its box's line, its top margin the gap
// down to its box; the boxes are drawn beneath the text (paintEvent). Blocks rather than frames
// of their own: a frame always follows an empty line, which a screen reader would read first.
void Paragraphs::Fill(const ParagraphsLook& look, const std::vector<Paragraph>& paragraphs,
                      const Twips& box) {
    document()->setDocumentMargin(0);
    document()->setUndoRedoEnabled(false);
    document()->setTextWidth(ToPixels(box).width());
    border_ = look.border;
    background_ = FromBgr(look.background);
    const int inset = kPadding + (look.border ? 1 : 0);
    QTextCursor cursor(document());
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const QRect shown = ToPixels(paragraphs[i].box).translated(-ToPixels(box).topLeft());
        const QFont font = FittedFont(paragraphs[i].text, look.font, shown, look.border);
        if (i > 0) {
            cursor.insertBlock();
        }
        QTextCharFormat characters;
        characters.setFont(font);
        characters.setForeground(QColor(FromBgr(look.foreground)));
        cursor.setBlockCharFormat(characters);
        cursor.insertText(paragraphs[i].text, characters);
        // Placed once those above are laid out: the gap depends on where the one before ends.
        const qreal above = i == 0 ? 0
                                   : document()
                                         ->documentLayout()
                                         ->blockBoundingRect(cursor.block().previous())
                                         .bottom();
        QTextBlockFormat block;
        block.setLeftMargin(shown.left() + inset);
        block.setRightMargin(ToPixels(box).width() - shown.right() - 1 + inset);
        // The layout takes no top margin from the first block: the document's own is its gap.
        if (i == 0) {
            QTextFrameFormat whole = document()->rootFrame()->frameFormat();
            whole.setTopMargin(shown.top() + inset);
            document()->rootFrame()->setFrameFormat(whole);
        } else {
            block.setTopMargin(std::max<qreal>(0, shown.top() + inset - above));
        }
        cursor.setBlockFormat(block);
        boxes_.push_back(shown);
        fonts_.push_back(font);
    }
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
}

void Paragraphs::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(viewport());
        const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
        for (const QRect& box : boxes_) {
            const QRect shown = box.translated(-scrolled);
            painter.fillRect(shown, background_);
            if (border_) {
                painter.setPen(Qt::black);
                painter.drawRect(shown.adjusted(0, 0, -1, -1));
            }
        }
    }
    QTextEdit::paintEvent(event);
}

bool Paragraphs::ParagraphFits(qsizetype index) const {
    const QTextBlock block = document()->findBlockByNumber(int(index));
    if (!block.isValid() || index >= ParagraphCount()) {
        return false;
    }
    const QRectF text = document()->documentLayout()->blockBoundingRect(block);
    const int inset = kPadding + (border_ ? 1 : 0);
    const qreal top = index == 0 ? text.top() : text.top() + block.blockFormat().topMargin();
    return text.bottom() <= ParagraphBox(index).bottom() + 1 - inset + 0.5 &&
           top >= ParagraphBox(index).top() + inset - 0.5;
}

}  // namespace platform
