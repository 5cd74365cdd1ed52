// Which windows the main menu's buttons and the title bars' close buttons leave on screen.
#include <QTimer>
#include <QtTest>
#include <functional>
#include <utility>
#include <vector>

#include "forms/program.h"
#include "platform/application.h"

namespace {

using Step = std::function<void(forms::Program&)>;

// Sends a real mouse press and release to the middle of the button, so the test goes through the
// button's own event handling.
void Click(platform::SSCommand& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
}

// The one table of names and forms, read by both Visible and NameOf so that their answers can be
// compared. The pointers belong to the program and are good only while it lives.
std::vector<std::pair<QString, platform::Form*>> Windows(forms::Program& program) {
    return {{"Form1", &*program.form1}, {"Form2", &*program.form2}, {"Form3", &*program.form3},
            {"Form4", &*program.form4}, {"Form5", &*program.form5}, {"Form6", &*program.form6}};
}

// The windows on screen, in a fixed order, for readable failures.
QStringList Visible(forms::Program& program) {
    QStringList names;
    for (const auto& [name, form] : Windows(program)) {
        if (form->IsVisible()) {
            names << name;
        }
    }
    return names;
}

// Compares addresses. A null pointer, as when no form is active, or a form outside the table gives
// "none", which no row expects.
QString NameOf(forms::Program& program, const platform::Form* wanted) {
    for (const auto& [name, form] : Windows(program)) {
        if (form == wanted) {
            return name;
        }
    }
    return "none";
}

}  // namespace

// Lets a std::function be stored in a test table column and fetched again by QFETCH.
Q_DECLARE_METATYPE(Step)

class MainMenuTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this after each row. The ending flag lies outside forms::Program, so a new
    // program does not clear it, and a row that ended the program would spoil the next row's check
    // that nothing has ended.
    void cleanup() { platform::ResetProgramEnding(); }

    void buttonsOpenTheirWindows_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QString>("active");
        QTest::newRow("Encrypt hides the menu")
            << Step([](forms::Program& p) { Click(p.form1->SSCommand1); }) << QStringList{"Form4"}
            << "Form4";
        QTest::newRow("Decrypt leaves the menu behind")
            << Step([](forms::Program& p) { Click(p.form1->SSCommand2); })
            << QStringList{"Form1", "Form3"} << "Form3";
        QTest::newRow("Help leaves the menu behind")
            << Step([](forms::Program& p) { Click(p.form1->SSCommand4); })
            << QStringList{"Form1", "Form6"} << "Form6";
        QTest::newRow("Return To Program comes back to the menu") << Step([](forms::Program& p) {
            Click(p.form1->SSCommand4);
            Click(p.form6->SSCommand1);
        }) << QStringList{"Form1"} << "Form1";
        // Closes the window as its title bar does, without the button; the result must match the
        // row before.
        QTest::newRow("closing Help comes back to the menu") << Step([](forms::Program& p) {
            Click(p.form1->SSCommand4);
            p.form6->close();
        }) << QStringList{"Form1"} << "Form1";
        // The menu stays visible behind help, so its button can be pressed again. The second press
        // must bring the same window forward.
        QTest::newRow("Help twice shows one help window") << Step([](forms::Program& p) {
            Click(p.form1->SSCommand4);
            Click(p.form1->SSCommand4);
        }) << QStringList{"Form1", "Form6"} << "Form6";
    }

    void buttonsOpenTheirWindows() {
        QFETCH(Step, step);
        QFETCH(QStringList, visible);
        QFETCH(QString, active);
        forms::Program program;
        program.form1->Show();
        step(program);
        // Lets pending show, hide and activation events run, so that the windows and the active
        // form are read in their final state.
        QCoreApplication::processEvents();
        QCOMPARE(Visible(program), visible);
        QCOMPARE(NameOf(program, platform::Form::ActiveForm()), active);
        QVERIFY(!platform::ProgramEnding());
    }

    // Both ways out end the event loop with 0 and leave no window, shown or hidden, behind.
    void programEndsWithEveryWindowClosed_data() {
        QTest::addColumn<Step>("setUp");
        QTest::addColumn<Step>("end");
        // The two ways out are crossed with the two starting states below, which makes four rows.
        const Step exitToWindows = [](forms::Program& p) { Click(p.form1->SSCommand3); };
        const Step closeMenu = [](forms::Program& p) { p.form1->close(); };
        const Step menuOnly = [](forms::Program&) {};
        // Form5 has been shown and hidden again, so it exists without being visible, while Form3
        // and Form6 stay open. The menu is shown last, so that ending starts from it.
        const Step othersOpenAndHidden = [](forms::Program& p) {
            p.form5->Show();
            p.form5->Hide();
            p.form3->Show();
            p.form6->Show();
            p.form1->Show();
        };
        QTest::newRow("Exit To Windows, menu only") << menuOnly << exitToWindows;
        QTest::newRow("Exit To Windows, others open and hidden")
            << othersOpenAndHidden << exitToWindows;
        QTest::newRow("close button of the menu, menu only") << menuOnly << closeMenu;
        QTest::newRow("close button of the menu, others open and hidden")
            << othersOpenAndHidden << closeMenu;
    }

    void programEndsWithEveryWindowClosed() {
        QFETCH(Step, setUp);
        QFETCH(Step, end);
        forms::Program program;
        program.form1->Show();
        setUp(program);
        // Queued to run inside the event loop, because asking Qt to quit before exec has started
        // has no effect. The lambda refers to local variables, which is sound since exec returns
        // before they go.
        QTimer::singleShot(0, [&] { end(program); });
        // Should the program fail to end, this ends the loop with a status the check rejects.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
        const int status = QApplication::exec();
        // 0 means the program ended the loop itself; the timer above would have given 99.
        QCOMPARE(status, 0);
        QVERIFY(platform::ProgramEnding());
        QCOMPARE(Visible(program), QStringList());
    }
};

QTEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
