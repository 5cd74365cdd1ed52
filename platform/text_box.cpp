/*
 * Puts one text value in front of an editor chosen once from the look. The multi-line editor keeps
 * its own text and calls go straight to it; for the others value_ is the value and the editor a
 * display that may be out of step. edited_ says the editor is ahead, with typed text not yet read
 * back, and editorStale_ that it is behind, to be filled when the box is shown. Setting the value
 * clears the first, typing clears the second.
 */
#include "platform/text_box.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/control.h"
#include "platform/password_line.h"
#include "platform/text_editor.h"
#include "platform/text_view.h"
#include "platform/wipe.h"

namespace platform {
namespace {

void ApplyColours(QWidget& editor, const TextBoxLook& look) {
    QPalette colours = editor.palette();
    colours.setColor(QPalette::Text, FromBgr(look.foreground));
    colours.setColor(QPalette::Base, FromBgr(look.background));
    editor.setPalette(colours);
    editor.setFont(MakeFont(look.font));
}

}  // namespace

TextBox::TextBox(QWidget* container, const Twips& box, const TextBoxLook& look, const QString& text)
    : QWidget(container), value_(text) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* editor = nullptr;
    if (look.multiLine && look.readOnly) {
        view_ = new TextView(this);
        editor = view_;
    } else if (look.multiLine) {
        multiLine_ = new TextEditor(this);
        connect(multiLine_, &TextEditor::Edited, this, &TextBox::Change);
        multiLine_->setVerticalScrollBarPolicy(look.scrollBar ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
        editor = multiLine_;
    } else {
        if (look.password) {
            password_ = new PasswordLine(this);
            password_->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
            singleLine_ = password_;
        } else {
            singleLine_ = new QLineEdit(this);
        }
        singleLine_->setReadOnly(look.readOnly);
        connect(singleLine_, &QLineEdit::textEdited, this, &TextBox::MarkEdited);
        editor = singleLine_;
    }
    ApplyColours(*editor, look);
    if (!look.tabStop) {
        editor->setFocusPolicy(Qt::ClickFocus);
    }
    layout->addWidget(editor);
    setFocusProxy(editor);
    Place(*this, box);
    if (multiLine_ != nullptr) {
        multiLine_->SetText(text);
    } else {
        ShowInEditor(text);
    }
    setVisible(look.visible);
}

QString TextBox::Text() const {
    if (multiLine_ != nullptr) {
        return multiLine_->Text();
    }
    if (edited_) {
        // Typed text is fetched when the value is asked for, not at each key. That is why value_
        // and edited_ are mutable: a const read brings them up to date.
        QString before = std::exchange(value_, ReadEditor());
        Release(before);
        edited_ = false;
    }
    return value_;
}

void TextBox::SetText(const QString& text) {
    if (multiLine_ != nullptr) {
        multiLine_->SetText(text);
        return;
    }
    // The old value is held until ValueChanged has taken it out of the editor, so that Release
    // comes after the editor has let go of it.
    QString before = std::exchange(value_, text);
    ValueChanged();
    Release(before);
}

void TextBox::AppendText(const QString& more) {
    if (multiLine_ != nullptr) {
        multiLine_->AppendText(more);
        return;
    }
    if (edited_) {
        // Typed text not yet read back must be in value_ first, or the append would lose it.
        QString before = std::exchange(value_, ReadEditor());
        Release(before);
    }
    if (view_ != nullptr) {
        view_->SetText({});  // a view sharing the value would make the append copy it whole
    }
    ReplaceInPlace(value_, value_.size(), 0, more);
    ValueChanged();
}

void TextBox::ValueChanged() {
    edited_ = false;
    // True also while the window itself is still hidden, if the box would appear with it; false
    // when the box or a parent below the window is hidden.
    if (isVisibleTo(window())) {
        editorStale_ = false;
        ShowInEditor(value_);
        return;
    }
    editorStale_ = true;
    // Let go of an earlier long text now rather than when the box is next shown.
    if (!EditorEmpty()) {
        ShowInEditor({});
    }
}

bool TextBox::EditorEmpty() const {
    if (view_ != nullptr) {
        return view_->Text().isEmpty();
    }
    return singleLine_->text().isEmpty();
}

void TextBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (editorStale_) {
        // Later, because the handler that showed the box often sets its text next.
        QMetaObject::invokeMethod(this, &TextBox::RefreshStaleEditor, Qt::QueuedConnection);
    }
}

void TextBox::RefreshStaleEditor() {
    // Things may have changed while the call was queued. Typing or setting the text may have
    // settled the matter, or the box may be hidden again, and then the flag stays for the next
    // show.
    if (editorStale_ && isVisible()) {
        editorStale_ = false;
        ShowInEditor(value_);
    }
}

void TextBox::SetFocus() {
    Editor()->setFocus(Qt::OtherFocusReason);
}

QWidget* TextBox::Editor() const {
    if (view_ != nullptr) {
        return view_;
    }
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
        emit Change();
    }
}

QString TextBox::ReadEditor() const {
    return password_ != nullptr ? password_->Typed() : singleLine_->text();
}

void TextBox::ShowInEditor(const QString& text) {
    // Tells MarkEdited to ignore signals raised by this change, which would otherwise count as
    // typing.
    settingText_ = true;
    if (view_ != nullptr) {
        view_->SetText(text);
    } else if (password_ != nullptr) {
        password_->SetTyped(text);
    } else {
        // Held while the editor lets go of it, so that this last holder can wipe it.
        QString before = singleLine_->text();
        singleLine_->setText(text);
        Release(before);
    }
    settingText_ = false;
}

}  // namespace platform
