#include "platform/text_box.h"

#include <algorithm>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/control.h"

namespace platform {
namespace {

// Longer lines are folded on screen only: one line of megabytes takes Qt seconds to lay out.
constexpr qsizetype kDisplayLineLimit = 1024;
constexpr qsizetype kDisplayPiece = 256 * 1024;

void ApplyColours(QWidget& editor, const TextBoxLook& look) {
    QPalette colours = editor.palette();
    colours.setColor(QPalette::Text, FromBgr(look.foreground));
    colours.setColor(QPalette::Base, FromBgr(look.background));
    editor.setPalette(colours);
    editor.setFont(MakeFont(look.font));
}

QChar VisibleSymbolFor(char16_t control) {
    if (control < 0x20) {
        return QChar(char16_t(0x2400 + control));  // the Control Pictures block
    }
    if (control == 0x7F) {
        return QChar(char16_t(0x2421));
    }
    return QChar(char16_t(0xFFFD));
}

bool NeedsSymbol(char16_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0); }

}  // namespace

TextBox::TextBox(QWidget* container, const Twips& box, const TextBoxLook& look, const QString& text)
    : QWidget(container), readOnly_(look.readOnly), value_(text) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* editor = nullptr;
    if (look.multiLine) {
        multiLine_ = new QPlainTextEdit(this);
        multiLine_->setReadOnly(look.readOnly);
        multiLine_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        multiLine_->setTabChangesFocus(false);
        connect(multiLine_, &QPlainTextEdit::textChanged, this, &TextBox::MarkEdited);
        editor = multiLine_;
    } else {
        singleLine_ = new QLineEdit(this);
        singleLine_->setReadOnly(look.readOnly);
        if (look.password) {
            singleLine_->setEchoMode(QLineEdit::Password);
            singleLine_->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
        }
        connect(singleLine_, &QLineEdit::textEdited, this, &TextBox::MarkEdited);
        editor = singleLine_;
    }
    ApplyColours(*editor, look);
    layout->addWidget(editor);
    setFocusProxy(editor);
    Place(*this, box);
    ShowInEditor(text);
    setVisible(look.visible);
}

QString TextBox::Text() const {
    if (edited_) {
        value_ = ReadEditor();
        edited_ = false;
    }
    return value_;
}

void TextBox::SetText(const QString& text) {
    value_ = text;
    ValueChanged();
}

void TextBox::AppendText(const QString& more) {
    if (edited_) {
        value_ = ReadEditor();
    }
    value_.append(more);
    ValueChanged();
}

void TextBox::ValueChanged() {
    edited_ = false;
    if (isVisibleTo(window())) {
        editorStale_ = false;
        ShowInEditor(value_);
        return;
    }
    editorStale_ = true;
    // Let go of an earlier long text now rather than when the box is next shown.
    const bool editorEmpty =
        multiLine_ != nullptr ? multiLine_->document()->isEmpty() : singleLine_->text().isEmpty();
    if (!editorEmpty) {
        ShowInEditor({});
    }
}

void TextBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (editorStale_) {
        // Later, because the handler that showed the box often sets its text next.
        QMetaObject::invokeMethod(this, &TextBox::RefreshStaleEditor, Qt::QueuedConnection);
    }
}

void TextBox::RefreshStaleEditor() {
    if (editorStale_ && isVisible()) {
        editorStale_ = false;
        ShowInEditor(value_);
    }
}

void TextBox::SetFocus() { Editor()->setFocus(Qt::OtherFocusReason); }

QWidget* TextBox::Editor() const {
    if (multiLine_ != nullptr) {
        return multiLine_;
    }
    return singleLine_;
}

void TextBox::MarkEdited() {
    if (!settingText_) {
        // What the user typed wins over a value the editor had not caught up with.
        edited_ = true;
        editorStale_ = false;
    }
}

QString TextBox::ReadEditor() const {
    if (singleLine_ != nullptr) {
        return singleLine_->text();
    }
    QString raw = multiLine_->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    raw.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return raw;
}

void TextBox::ShowInEditor(const QString& text) {
    settingText_ = true;
    if (singleLine_ != nullptr) {
        singleLine_->setText(text);
    } else if (readOnly_) {
        ShowDisplayForm(text);
    } else {
        multiLine_->setPlainText(text);
    }
    settingText_ = false;
}

// A long text goes in piece by piece, so that its display form never stands whole beside the
// value and the editor's own copy.
void TextBox::ShowDisplayForm(const QString& text) {
    if (text.size() <= kDisplayPiece) {
        multiLine_->setPlainText(DisplayForm(text));
        return;
    }
    multiLine_->setPlainText({});
    QTextDocument* document = multiLine_->document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor end(document);
    end.beginEditBlock();
    qsizetype lineLength = 0;
    QString piece;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype stop = std::min(text.size(), start + kDisplayPiece);
        if (stop < text.size() && text[stop - 1] == u'\r' && text[stop] == u'\n') {
            ++stop;  // a CR LF pair is one line break
        }
        piece.clear();
        AppendDisplayForm(QStringView(text).sliced(start, stop - start), piece, lineLength);
        end.insertText(piece);
        start = stop;
    }
    end.endEditBlock();
    document->setUndoRedoEnabled(undo);
    multiLine_->moveCursor(QTextCursor::Start);
}

QString TextBox::DisplayForm(const QString& text) {
    QString shown;
    qsizetype lineLength = 0;
    AppendDisplayForm(text, shown, lineLength);
    return shown;
}

void TextBox::AppendDisplayForm(QStringView text, QString& shown, qsizetype& lineLength) {
    shown.reserve(shown.size() + text.size() + text.size() / kDisplayLineLimit + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            shown.append(u'\n');
            lineLength = 0;
            continue;
        }
        if (lineLength >= kDisplayLineLimit && !QChar::isLowSurrogate(c)) {
            shown.append(u'\n');
            lineLength = 0;
        }
        shown.append(NeedsSymbol(c) ? VisibleSymbolFor(c) : QChar(c));
        ++lineLength;
    }
}

}  // namespace platform
