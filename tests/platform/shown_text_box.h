#pragma once
// A text box on a test window of its own, shown and focused, with the interfaces a screen reader
// reaches it through: its editor's accessible object, and the text and editing on that.
#include <QAccessible>
#include <QString>

#include "platform/form.h"
#include "platform/text_box.h"

class TestWindow : public platform::Form {
  public:
    TestWindow() : Form({"Test", {0, 0, 6000, 6000}}) {}
};

struct ShownTextBox {
    explicit ShownTextBox(const platform::TextBoxLook& look, const QString& text = {})
        : box(&window, {0, 0, 4500, 3000}, look, text) {
        window.Show();
        box.SetFocus();
    }
    QAccessibleInterface& Accessible() {
        return *QAccessible::queryAccessibleInterface(box.Editor());
    }
    QAccessibleTextInterface& Text() { return *Accessible().textInterface(); }
    QAccessibleEditableTextInterface& Editing() { return *Accessible().editableTextInterface(); }
    TestWindow window;
    platform::TextBox box;
};
