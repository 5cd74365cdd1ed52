#pragma once
// A text box as screen readers find it: the field itself, named, with its text, its state and
// its caret, and no unnamed wrapper around it. The box stands in the tree for the editor inside
// it, whose interface answers for it; the editor's own events are told as the box's.

#include <QAccessibleInterface>
#include <QPointer>

namespace platform {

class TextBox;

class AccessibleTextBox : public QAccessibleInterface {
  public:
    explicit AccessibleTextBox(TextBox* box);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

  private:
    QAccessibleInterface* Inner() const;

    QPointer<TextBox> box_;
};

// The text box whose editor the widget is, or null: the object screen readers know it by.
TextBox* TextBoxOfEditor(const QObject* widget);

}  // namespace platform
