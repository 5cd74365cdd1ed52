#pragma once
// Drives the program's windows as a user would: types into the real widgets, presses the real
// buttons and answers the real message boxes.

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <vector>

#include "cipher/envelope.h"
#include "codes/code2.h"
#include "forms/program.h"
#include "platform/background_task.h"
#include "platform/clipboard.h"
#include "platform/system_text.h"

namespace forms_test {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
};

// Runs action and presses OK on every message box it shows; returns them in order.
inline std::vector<SeenBox> AnsweringBoxes(const std::function<void()>& action) {
    std::vector<SeenBox> seen;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        seen.push_back({box->windowTitle(), box->text(), box->icon(), box->buttons().size()});
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

inline std::vector<SeenBox> Click(QAbstractButton& button) {
    return AnsweringBoxes([&button] { QTest::mouseClick(&button, Qt::LeftButton); });
}

// Presses the button, waits for the work it sent to the background, answers every box.
inline std::vector<SeenBox> ClickAndWait(QAbstractButton& button) {
    return AnsweringBoxes([&button] {
        QTest::mouseClick(&button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(platform::BackgroundTasksRunning(), 0, 60000);
    });
}

// QTest's own typing knows only ASCII; other characters arrive as a keyboard layout gives them,
// as text on a key the toolkit does not know.
inline void Type(platform::TextBox& box, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            QTest::keyClick(box.Editor(), c.toLatin1());
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, box.Editor(), Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

// Lines typed with Return between them, as a user writes a letter.
inline void TypeLines(platform::TextBox& box, const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            QTest::keyClick(box.Editor(), Qt::Key_Return);
        }
        Type(box, lines[i]);
    }
}

inline cipher::Text System(const QString& text) {
    const cipher::SystemTextResult converted = platform::ToSystemText(text);
    if (!converted.ok()) {
        qFatal("test data outside the 8-bit set");
    }
    return converted.text;
}

// The envelope worked out by the cipher alone, for comparison with what the windows produce.
inline QString Sealed(const QString& message, const QString& password) {
    return platform::FromSystemText(
        cipher::SealMessage(System(message), cipher::EncodePassword(System(password))));
}

inline QString Opened(const QString& received) {
    return platform::FromSystemText(cipher::OpenEnvelope(System(received)));
}

inline QString ReferencePassword(const QString& received) {
    return platform::FromSystemText(cipher::ReadReferencePassword(System(received)));
}

inline const QString kMarker = platform::FromSystemText(cipher::RefCodeMarker);

// Code 2's key derivation at a cost low enough for the windows' tests to stay quick.
inline constexpr int kQuickWorkFactor = 10;

inline QString SealedQuickly(const QString& message, const QString& password) {
    const auto sealed =
        codes::code2::Seal(platform::Utf16(message), platform::Utf16(password), kQuickWorkFactor);
    return sealed.ok() ? platform::FromUtf16(sealed.value()) : QString();
}

// The windows by number, 1 to 6.
inline platform::Form& FormOf(forms::Program& program, int window) {
    platform::Form* forms[] = {nullptr,         &*program.form1, &*program.form2, &*program.form3,
                               &*program.form4, &*program.form5, &*program.form6};
    return *forms[window];
}

// A text box stands for the editor inside it: the widget that takes the focus, and the one a
// screen reader is told of.
inline QWidget* ControlWidget(platform::TextBox& box) {
    return box.Editor();
}
inline QWidget* ControlWidget(QWidget& control) {
    return &control;
}

#define FORMS_TEST_CONTROL(form, member)                                                    \
    {                                                                                       \
#form "." #member, [](forms::Program & p) { return ControlWidget(p.form->member); } \
    }

// The controls the tests reach by the names of their window and member, as "form3.Text4".
inline const QHash<QString, std::function<QWidget*(forms::Program&)>>& Controls() {
    static const QHash<QString, std::function<QWidget*(forms::Program&)>> controls{
        FORMS_TEST_CONTROL(form1, SSPanel1),   FORMS_TEST_CONTROL(form1, Image4),
        FORMS_TEST_CONTROL(form1, Image1),     FORMS_TEST_CONTROL(form1, Image2),
        FORMS_TEST_CONTROL(form1, SSCommand1), FORMS_TEST_CONTROL(form1, SSCommand2),
        FORMS_TEST_CONTROL(form1, SSCommand3), FORMS_TEST_CONTROL(form1, SSCommand4),
        FORMS_TEST_CONTROL(form2, Image4),     FORMS_TEST_CONTROL(form2, Text1),
        FORMS_TEST_CONTROL(form2, Text2),      FORMS_TEST_CONTROL(form2, SSCommand1),
        FORMS_TEST_CONTROL(form2, SSCommand2), FORMS_TEST_CONTROL(form2, SSCommand3),
        FORMS_TEST_CONTROL(form3, Image4),     FORMS_TEST_CONTROL(form3, Text1),
        FORMS_TEST_CONTROL(form3, Text2),      FORMS_TEST_CONTROL(form3, Text3),
        FORMS_TEST_CONTROL(form3, Label1),     FORMS_TEST_CONTROL(form3, Label2),
        FORMS_TEST_CONTROL(form3, Label3),     FORMS_TEST_CONTROL(form3, Text4),
        FORMS_TEST_CONTROL(form3, SSCommand1), FORMS_TEST_CONTROL(form3, SSCommand3),
        FORMS_TEST_CONTROL(form3, SSPanel8),   FORMS_TEST_CONTROL(form4, Image4),
        FORMS_TEST_CONTROL(form4, Label1),     FORMS_TEST_CONTROL(form4, Text1),
        FORMS_TEST_CONTROL(form4, Text2),      FORMS_TEST_CONTROL(form4, SSCommand1),
        FORMS_TEST_CONTROL(form4, SSPanel8),   FORMS_TEST_CONTROL(form6, Image4),
        FORMS_TEST_CONTROL(form6, Text1),      FORMS_TEST_CONTROL(form6, SSCommand1),
        FORMS_TEST_CONTROL(form6, Shape1),
    };
    return controls;
}

#undef FORMS_TEST_CONTROL

inline QWidget* Control(forms::Program& program, const QString& name) {
    if (!Controls().contains(name)) {
        qFatal("no control %s", qPrintable(name));
    }
    return Controls()[name](program);
}

// The password window accepts password and hands over to the compose window.
[[nodiscard]] inline bool OpenComposeWindow(forms::Program& program, const QString& password) {
    program.form4->Show();
    Type(program.form4->Text1, password);
    return Click(program.form4->SSCommand1).empty() && program.form2->IsVisible();
}

// "Decrypt" on the main window with received on the clipboard.
inline void OpenDecryptWindow(forms::Program& program, const QString& received) {
    platform::Clipboard::SetText(received);
    program.form1->Show();
    program.form3->Show();
}

}  // namespace forms_test
