#pragma once
// A text box whose Text is exactly what was set or typed, character for character. A multi-line
// box edits its value in a TextEditor, which holds it as it will be read back (typed and pasted
// line breaks as CR LF); a read-only one shows it in a TextView, which shares it rather than
// copying it. Both lay out only the lines on screen.
//
// A hidden single-line or read-only box keeps its value only: its editor is filled when the box
// is shown, so a field that is never seen costs no text layout, however long its text.

#include <QString>
#include <QWidget>

#include "platform/geometry.h"
#include "platform/look.h"

class QLineEdit;

namespace platform {

class PasswordLine;
class TextEditor;
class TextView;

struct TextBoxLook {
    bool multiLine = false;
    bool scrollBar = true;  // a multi-line box's vertical scroll bar
    bool tabStop = true;    // Tab stops at the box; a click gives it the focus either way
    bool readOnly = false;
    bool password = false;  // each character shows as "*"
    bool visible = true;
    FontSpec font = SansSerif825;
    std::uint32_t foreground = 0x00000000;
    std::uint32_t background = 0x00FFFFFF;
};

class TextBox : public QWidget {
    Q_OBJECT
  public:
    TextBox(QWidget* container, const Twips& box, const TextBoxLook& look,
            const QString& text = {});

    QString Text() const;
    void SetText(const QString& text);
    // Grows the value in place where it can: no second copy of a long text.
    void AppendText(const QString& more);
    void SetVisible(bool visible) { setVisible(visible); }
    bool IsVisible() const { return isVisible(); }
    void SetFocus();

    // The widget that shows the text, for tests that type into it as a user would.
    QWidget* Editor() const;

  signals:
    // The user changed the text; setting it from the program raises nothing.
    void Change();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void MarkEdited();
    void ValueChanged();
    void RefreshStaleEditor();
    QString ReadEditor() const;
    bool EditorEmpty() const;
    void ShowInEditor(const QString& text);

    TextEditor* multiLine_ = nullptr;
    QLineEdit* singleLine_ = nullptr;
    PasswordLine* password_ = nullptr;  // the single line, when it holds a password
    TextView* view_ = nullptr;
    mutable QString value_;
    mutable bool edited_ = false;
    bool settingText_ = false;
    bool editorStale_ = false;  // the editor does not show value_ yet
};

}  // namespace platform
