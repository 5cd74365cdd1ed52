// Load and Activate as the windows rely on them.
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "platform/form.h"
#include "platform/message_box.h"

namespace {

// Writes its events into a list owned by the test. Forms that share the list therefore record the
// order of events between them, not just how many each one had.
class RecordingForm : public platform::Form {
  public:
    explicit RecordingForm(const QString& name, QStringList& log)
        : Form({name, {1500, 1500, 3000, 3000}}), name_(name), log_(log) {}

  protected:
    void Form_Load() override { log_ << name_ + ".Load"; }
    void Form_Activate() override { log_ << name_ + ".Activate"; }

  private:
    QString name_;
    QStringList& log_;
};

void PressOkOnNextBox() {
    // Must be called before the box is opened. The call that opens the box does not return until
    // it is closed, so the click has to be queued first; the zero timer then fires in the event
    // loop that runs while the box is up.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        box->button(QMessageBox::Ok)->click();
    });
}

}  // namespace

class FormEventsTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs all the test functions on one object, so without this a test would find the
    // events of the one before it in the list.
    void init() { log_.clear(); }

    void firstShowRaisesLoadThenActivateAndReshowOnlyActivate() {
        RecordingForm a("A", log_);
        a.Show();
        a.Hide();
        a.Show();
        // Window activation may arrive as an event, so what is pending is delivered before the log
        // is compared. Otherwise a late or surplus Activate could be missed.
        QCoreApplication::processEvents();
        QCOMPARE(log_, QStringList({"A.Load", "A.Activate", "A.Activate"}));
    }

    void showOfTheActiveVisibleWindowRaisesNothing() {
        RecordingForm a("A", log_);
        a.Show();
        QCoreApplication::processEvents();
        a.Show();
        QCoreApplication::processEvents();
        QCOMPARE(log_, QStringList({"A.Load", "A.Activate"}));
    }

    void switchingBetweenWindowsRaisesActivateOncePerSwitch() {
        RecordingForm a("A", log_), b("B", log_);
        a.Show();
        b.Show();  // a stays visible behind b
        QCoreApplication::processEvents();
        // From here no Load may appear, since both windows have been shown before. This line adds
        // A.Activate and the Show of b below adds B.Activate, the last two entries expected.
        a.activateWindow();  // the user clicks a
        QCoreApplication::processEvents();
        b.Show();  // a visible window brought to the front
        QCoreApplication::processEvents();
        QCOMPARE(log_, QStringList({"A.Load", "A.Activate", "B.Load", "B.Activate", "A.Activate",
                                    "B.Activate"}));
    }

    void messageBoxClosingRaisesNoActivateAndGivesFocusBack() {
        RecordingForm a("A", log_);
        // The form owns the field as its parent and deletes it when the test ends.
        auto* field = new QLineEdit(&a);
        a.Show();
        field->setFocus();
        QCoreApplication::processEvents();
        PressOkOnNextBox();
        platform::MessageBox("Something went wrong", "Title");
        QCoreApplication::processEvents();
        // The window becomes active again when the box closes, but that is not a switch between
        // forms, so the log must still hold only the two entries of the first Show.
        QCOMPARE(log_, QStringList({"A.Load", "A.Activate"}));
        QCOMPARE(QApplication::activeWindow(), &a);
        QCOMPARE(QApplication::focusWidget(), field);
    }

    void comingBackFromAnotherApplicationRaisesNothing() {
        RecordingForm a("A", log_);
        a.Show();
        QCoreApplication::processEvents();
        // A plain QWidget, not a platform::Form, so going to it and back must not count as a
        // switch between the program's windows.
        QWidget elsewhere;  // stands for another program's window
        elsewhere.show();
        elsewhere.activateWindow();
        QCoreApplication::processEvents();
        a.activateWindow();
        QCoreApplication::processEvents();
        QCOMPARE(log_, QStringList({"A.Load", "A.Activate"}));
    }

    void messageBoxHasTitleTextIconAndOneButton() {
        RecordingForm a("A", log_);
        a.Show();
        QString title, text;
        // Starts as NoIcon, so the comparison with Information holds only if the handler below
        // really ran and read the box.
        QMessageBox::Icon icon{};
        int buttons = 0;
        // Capturing locals by reference works because the handler runs inside the MessageBox call,
        // while they still exist. It reads everything before the click, which closes the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        });
        platform::MessageBox("Password Must Be 6 Characters In Length", "Invalid Password Length");
        QCOMPARE(title, QString("Invalid Password Length"));
        QCOMPARE(text, QString("Password Must Be 6 Characters In Length"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(buttons, 1);
    }

  private:
    QStringList log_;
};

QTEST_MAIN(FormEventsTest)
#include "form_events_test.moc"
